/*
 * Turns the contacts of one duplicate group into sections of selectable rows, and writes the
 * selected rows into one contact. calcDuplicatedField must run first: it fills sections_ and
 * photos_, changeMergeCellCheckBox then moves the selection, and merge reads both. A row holds
 * only text and a record id, so for multi-valued fields merge goes back to that contact and finds
 * the original value by comparing texts; textOf therefore has to give the same text in both steps.
 * Photos have no text and are matched by position: photo row i stands for photos_[i].
 */
#include "Classes/UI/Contacts/NvManualMergeFields.h"

#include <algorithm>
#include <array>
#include <map>

#include "Classes/UI/Contacts/NvDuplicatedContactsFinder.h"
#include "Platform/Core/DateFormatter.h"

using pf::ab::Property;
using Record = NvManualMergeContactsRecord;

namespace {

// Name parts copied from the chosen contact; the last seven are filled from the others.
constexpr std::array<Property, 9> kNameParts{Property::FirstName,          Property::LastName,
                                             Property::MiddleName,         Property::MiddleNamePhonetic,
                                             Property::FirstNamePhonetic,  Property::LastNamePhonetic,
                                             Property::Nickname,           Property::Prefix,
                                             Property::Suffix};
// Counts from the start of kNameParts: 0 and 1, first and last name, are never filled from another
// contact, so adding or moving a part must keep those two in front.
constexpr size_t kFilledPartsFrom = 2;

// Display order, which differs from the order of the enum. A type missing here would get no
// section, and merge finds selected rows only through sections_.
constexpr std::array<int32_t, 14> kSectionOrder{
    Record::kPhoto,   Record::kName,           Record::kPhone,      Record::kCircle,   Record::kEmail,
    Record::kAddress, Record::kURL,            Record::kDate,       Record::kInstantMessage,
    Record::kDepartment, Record::kJobTitle,    Record::kBirthday,   Record::kNote,     Record::kOrganization};

// Multi-valued field types and their properties, in the order they are written.
constexpr std::array<std::pair<int32_t, Property>, 6> kMultiFields{{{Record::kPhone, Property::Phone},
                                                                    {Record::kEmail, Property::Email},
                                                                    {Record::kAddress, Property::Address},
                                                                    {Record::kInstantMessage, Property::InstantMessage},
                                                                    {Record::kURL, Property::URL},
                                                                    {Record::kDate, Property::Date}}};

// Rows compare by text, so dates that format alike share one row.
std::string dateText(double seconds) { return pf::DateFormatter(NvManualMergeFields::kDateFormat).format(seconds); }

// A value that is not a MultiValue gives an empty list, so callers can loop without a check.
std::vector<pf::ab::MultiValue::Entry> entriesOf(const pf::ab::Person& person, Property property) {
    auto value = person.copyValue(property);
    if (const auto* list = std::get_if<pf::ab::MultiValue>(&value)) return list->entries();
    return {};
}

void appendPresent(std::string& out, const pf::ab::Dictionary& dict, const char* key, const char* after = "") {
    auto it = dict.find(key);
    if (it != dict.end()) out += it->second + after;
}

}  // namespace

NvManualMergeFields::NvManualMergeFields(std::shared_ptr<pf::ab::AddressBook> book, NvDuplicatedContactsGroup contacts)
    : book_(std::move(book)), contacts_(std::move(contacts)) {}

std::string NvManualMergeFields::textOf(int32_t type, const pf::ab::MultiValueItem& value) {
    if (const auto* date = std::get_if<pf::ab::Date>(&value)) return dateText(date->seconds);
    if (const auto* text = std::get_if<std::string>(&value))
        return type == Record::kPhone ? NvDuplicatedContactsFinder::convertToFormalPhoneNum(*text) : *text;
    // A value that is neither date nor string must be a Dictionary here; std::get throws
    // otherwise.
    const auto& dict = std::get<pf::ab::Dictionary>(value);
    std::string out;
    if (type == Record::kAddress) {
        namespace ak = pf::ab::addressKeys;
        // Parts are joined with no separator and absent keys are skipped: Country "A" and City "B"
        // give "AB".
        for (const char* key : {ak::Country, ak::State, ak::City, ak::Street, ak::ZIP, ak::CountryCode})
            appendPresent(out, dict, key);
    } else {
        // Username "bob" and Service "X" give "bob X ", with the space at the end; both the row
        // and the later comparison use this form.
        appendPresent(out, dict, pf::ab::imKeys::Username, " ");
        appendPresent(out, dict, pf::ab::imKeys::Service, " ");
    }
    return out;
}

std::string NvManualMergeFields::titleForType(int32_t type) {
    switch (type) {
        case Record::kPhoto: return "头像";
        case Record::kName: return "姓名 (单选)";
        case Record::kOrganization: return "公司 (单选)";
        case Record::kJobTitle: return "职务 (单选)";
        case Record::kBirthday: return "生日 (单选)";
        case Record::kNote: return "备注 (单选)";
        case Record::kDepartment: return "部门 (单选)";
        case Record::kPhone: return "电话号码 (可多选)";
        case Record::kEmail: return "电子邮件 (可多选)";
        case Record::kAddress: return "地址 (可多选)";
        case Record::kURL: return "URL (可多选)";
        case Record::kDate: return "纪念日 (可多选)";
        case Record::kInstantMessage: return "IM (可多选)";
        case Record::kCircle: return "群组 (可多选)";
        default: return "未知类型";
    }
}

void NvManualMergeFields::addRow(Section& section, int32_t recordId, std::string content, int32_t type, bool selected) {
    // The first contact to bring a text owns the row, and merge later reads the value and its
    // label from that contact. A repeat is dropped together with its own selected flag.
    for (const auto& row : section)
        if (row->strContent == content) return;
    auto row = std::make_shared<NvManualMergeContactsRecord>();
    row->recordId = recordId;
    row->strContent = std::move(content);
    row->recordType = type;
    row->bIsSelected = selected;
    section.push_back(std::move(row));
}

bool NvManualMergeFields::calcDuplicatedField(const std::vector<Circle>& circles) {
    std::map<int32_t, Section> byType;
    std::map<int32_t, size_t> photoOfContact;
    photos_.clear();
    auto single = [&](int32_t type, int32_t id, const std::string& text) {
        // The first value of a type is selected and later ones are not, so a single-valued section
        // starts with exactly one choice. Names "A", "A" and "B" give two rows, with "A" selected.
        if (!text.empty()) addRow(byType[type], id, text, type, byType[type].empty());
    };
    for (const auto& contact : contacts_) {
        if (!contact || contact->isClosingRow()) continue;
        const int32_t id = contact->recordId;
        auto person = book_->personWithRecordID(id);
        if (person) {
            pf::Data photo = NvMergedContactWriter::fullPhotoOf(*person);
            if (!photo.empty()) {
                auto known = std::find(photos_.begin(), photos_.end(), photo);
                // For a new photo, known is end(), so the index is the current size, the place
                // push_back fills next; with two photos stored, a third gets 2. A photo seen
                // before gets the index of the earlier one.
                photoOfContact[id] = size_t(known - photos_.begin());
                if (known == photos_.end()) {
                    photos_.push_back(std::move(photo));
                    // Pushed directly, since addRow would take the empty text of a second photo
                    // row for a repeat and drop it, breaking the match with photos_.
                    auto row = std::make_shared<NvManualMergeContactsRecord>();
                    row->recordId = id;
                    row->recordType = Record::kPhoto;
                    byType[Record::kPhoto].push_back(std::move(row));
                }
            }
        }
        // Comes before the person check: a contact with no record in book_ still offers its name,
        // which writeName can use.
        single(Record::kName, id, contact->strPersonName.value_or(std::string()));
        if (!person) continue;
        single(Record::kOrganization, id, person->copyString(Property::Organization));
        single(Record::kJobTitle, id, person->copyString(Property::JobTitle));
        single(Record::kDepartment, id, person->copyString(Property::Department));
        auto born = person->copyValue(Property::Birthday);
        if (const auto* date = std::get_if<pf::ab::Date>(&born)) single(Record::kBirthday, id, dateText(date->seconds));
        single(Record::kNote, id, person->copyString(Property::Note));

        // Phone texts come from the contact itself and not from textOf, so the loop over
        // kMultiFields skips phones; merge finds a number again only if textOf yields this same
        // text.
        for (const auto& phone : contact->arrayPhones)
            if (!phone.empty()) addRow(byType[Record::kPhone], id, phone, Record::kPhone, true);
        for (const auto& circle : circles) {
            if (circle.name.empty() || circle.circleId == -1) continue;
            if (std::find(circle.memberIds.begin(), circle.memberIds.end(), id) == circle.memberIds.end()) continue;
            auto& rows = byType[Record::kCircle];
            // A circle shared by several contacts is offered once, recognised by its id.
            if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r->recordId == circle.circleId; }))
                addRow(rows, circle.circleId, circle.name, Record::kCircle, true);
        }
        for (const auto& [type, property] : kMultiFields) {
            if (type == Record::kPhone) continue;
            for (const auto& entry : entriesOf(*person, property)) {
                std::string text = textOf(type, entry.value);
                if (!text.empty()) addRow(byType[type], id, std::move(text), type, true);
            }
        }
    }
    // The photo of the first name's contact leads, else the first photo.
    if (auto& photos = byType[Record::kPhoto]; !photos.empty()) {
        size_t lead = 0;
        if (auto& names = byType[Record::kName]; !names.empty()) {
            auto it = photoOfContact.find(names.front()->recordId);
            if (it != photoOfContact.end()) lead = it->second;
        }
        photos[lead]->bIsSelected = true;
    }
    sections_.clear();
    // The byType[...] lookups above can leave empty entries; dropping them here keeps front()
    // valid on every section.
    for (int32_t type : kSectionOrder)
        if (auto it = byType.find(type); it != byType.end() && !it->second.empty()) sections_.push_back(it->second);
    return !sections_.empty();
}

// A single photo leaves nothing to choose, so its section is hidden; it stays in sections_, and
// merge takes that photo from photos_.
bool NvManualMergeFields::isSectionShown(size_t section) const {
    if (section >= sections_.size() || sections_[section].empty()) return false;
    return sections_[section].front()->recordType != Record::kPhoto || sections_[section].size() > 1;
}

void NvManualMergeFields::changeMergeCellCheckBox(size_t section, size_t row) {
    if (!isSectionShown(section) || row >= sections_[section].size()) return;
    auto& rows = sections_[section];
    if (!Record::isSingleFieldRecord(rows[row]->recordType)) {
        rows[row]->bIsSelected = !rows[row]->bIsSelected;
        return;
    }
    // Tapping the selected row changes nothing, so a single-valued section cannot end up without a
    // choice.
    if (rows[row]->bIsSelected) return;
    for (auto& other : rows) other->bIsSelected = false;
    rows[row]->bIsSelected = true;
}

const NvManualMergeFields::Section* NvManualMergeFields::sectionOf(int32_t type) const {
    for (const auto& section : sections_)
        if (!section.empty() && section.front()->recordType == type) return &section;
    return nullptr;
}

// Meant for single-valued types: it stops at the first selected row, and gives null if the type
// has no section.
NvManualMergeFields::Row NvManualMergeFields::chosenRow(int32_t type) const {
    const Section* section = sectionOf(type);
    if (!section) return nullptr;
    for (const auto& row : *section)
        if (row->bIsSelected) return row;
    return nullptr;
}

void NvManualMergeFields::writeName(NvMergedContactWriter& writer,
                                    const std::vector<std::shared_ptr<pf::ab::Person>>& people,
                                    const Row& chosenName) const {
    std::shared_ptr<pf::ab::Person> chosen;
    if (chosenName)
        for (const auto& person : people)
            if (person->recordID() == chosenName->recordId) chosen = person;
    // If the chosen contact lacks both LastName and Nickname and another has them, Nickname is
    // filled in and LastName stays empty. When no person is found for the chosen name, its whole
    // text goes into FirstName.
    for (size_t i = 0; i < kNameParts.size(); ++i) {
        const Property property = kNameParts[i];
        std::string text = chosen ? chosen->copyString(property) : std::string();
        if (!chosen && chosenName && property == Property::FirstName) text = chosenName->strContent;
        // The chosen name stands as chosen; other parts it lacks come from the others, in order.
        if (text.empty() && i >= kFilledPartsFrom)
            for (const auto& other : people) {
                if (other == chosen) continue;
                text = other->copyString(property);
                if (!text.empty()) break;
            }
        writer.setText(property, text);
    }
}

NvMergedContactWriter::Outcome NvManualMergeFields::merge(const std::shared_ptr<pf::ab::Person>& person) const {
    NvMergedContactWriter::Outcome outcome;
    std::vector<std::shared_ptr<pf::ab::Person>> people;
    for (const auto& contact : contacts_)
        if (contact && !contact->isClosingRow())
            if (auto found = book_->personWithRecordID(contact->recordId)) people.push_back(std::move(found));
    auto personOf = [&](int32_t id) -> std::shared_ptr<pf::ab::Person> {
        for (const auto& p : people)
            if (p->recordID() == id) return p;
        return nullptr;
    };

    NvMergedContactWriter writer(book_, person);
    const Row name = chosenRow(Record::kName);
    writeName(writer, people, name);
    outcome.name = name ? name->strContent : std::string();
    for (auto [type, property] : {std::pair{Record::kOrganization, Property::Organization},
                                  std::pair{Record::kJobTitle, Property::JobTitle},
                                  std::pair{Record::kDepartment, Property::Department},
                                  std::pair{Record::kNote, Property::Note}})
        if (const Row row = chosenRow(type)) writer.setText(property, row->strContent);
    if (const Row row = chosenRow(Record::kBirthday))
        if (auto source = personOf(row->recordId)) {
            auto born = source->copyValue(Property::Birthday);
            if (const auto* date = std::get_if<pf::ab::Date>(&born)) writer.setDate(Property::Birthday, *date);
        }
    // With one photo its row was never shown, so it is written straight; with more, the selected
    // row at index i picks photos_[i].
    if (photos_.size() == 1) writer.setPhoto(photos_.front());
    if (const Section* photos = sectionOf(Record::kPhoto); photos && photos_.size() > 1)
        for (size_t i = 0; i < photos->size(); ++i)
            if ((*photos)[i]->bIsSelected) writer.setPhoto(photos_[i]);

    for (const auto& [type, property] : kMultiFields) {
        const Section* section = sectionOf(type);
        if (!section) continue;
        for (const auto& row : *section) {
            if (!row->bIsSelected) continue;
            auto source = personOf(row->recordId);
            if (!source) continue;
            for (const auto& entry : entriesOf(*source, property)) {
                if (textOf(type, entry.value) != row->strContent) continue;
                // A number is reported only if addEntry accepts it. The break takes the first
                // matching entry, so a contact that holds one text twice offers it once.
                if (writer.addEntry(property, row->strContent, entry.value, entry.label) && type == Record::kPhone)
                    outcome.phones.push_back(row->strContent);
                break;
            }
        }
    }
    // Related names have no section to choose from, so the entries of every contact found are
    // offered. Each must hold a string, or std::get throws.
    for (const auto& source : people)
        for (const auto& entry : entriesOf(*source, Property::RelatedNames))
            writer.addEntry(Property::RelatedNames, std::get<std::string>(entry.value), entry.value, entry.label);
    // Kept out of the kMultiFields loop, because personOf would take the circle id in these rows
    // for a contact's.
    if (const Section* circles = sectionOf(Record::kCircle))
        for (const auto& row : *circles)
            if (row->bIsSelected) writer.joinGroup(row->recordId);
    // Every source contact found in book_ is handed to replace before save, whose return value
    // alone decides the outcome.
    for (const auto& source : people) writer.replace(source);
    outcome.recordId = writer.save();
    const bool saved = outcome.recordId != pf::ab::kInvalidRecordID;
    outcome.result = saved ? NvMergedContactWriter::Outcome::kMerged : NvMergedContactWriter::Outcome::kFailed;
    // On failure the phones are cleared, while the name stays in the outcome.
    if (!saved) outcome.phones.clear();
    return outcome;
}
