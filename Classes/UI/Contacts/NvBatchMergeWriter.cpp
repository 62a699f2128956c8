#include "Classes/UI/Contacts/NvBatchMergeWriter.h"

#include <array>
#include <optional>

#include "Classes/UI/Contacts/NvDuplicatedContactsFinder.h"
#include "Platform/Core/Text.h"

using pf::ab::Property;

namespace {

// Properties that need agreement and are written from the one value found.
constexpr std::array<Property, 11> kAgreedTexts{
    Property::Organization,       Property::JobTitle,          Property::Department, Property::Note,
    Property::MiddleName,         Property::Nickname,          Property::Prefix,     Property::Suffix,
    Property::FirstNamePhonetic,  Property::LastNamePhonetic,  Property::MiddleNamePhonetic};

constexpr std::array<Property, 7> kCollected{Property::Phone,          Property::Email, Property::Address,
                                             Property::InstantMessage, Property::URL,   Property::Date,
                                             Property::RelatedNames};

constexpr const char* kAbsentPart = "(null)";

std::string textOf(const pf::ab::Person& person, Property property) { return person.copyString(property); }

// The one value seen, or false once a second distinct one shows.
template <class T>
bool agree(std::optional<T>& seen, const T& value) {
    if (!seen) {
        seen = value;
        return true;
    }
    return *seen == value;
}

std::string part(const pf::ab::Dictionary& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? kAbsentPart : it->second;
}

}  // namespace

std::string NvBatchMergeWriter::keyOf(Property property, const pf::ab::MultiValueItem& value) {
    // One number written two ways is one number: the merge screen shows them as one.
    if (const auto* text = std::get_if<std::string>(&value))
        return property == Property::Phone ? NvDuplicatedContactsFinder::convertToFormalPhoneNum(*text) : *text;
    if (const auto* date = std::get_if<pf::ab::Date>(&value)) return std::to_string(date->seconds);
    const auto& dict = std::get<pf::ab::Dictionary>(value);
    namespace ak = pf::ab::addressKeys;
    if (property == Property::Address)
        return part(dict, ak::Country) + " " + part(dict, ak::State) + " " + part(dict, ak::City) + " " +
               part(dict, ak::Street) + " " + part(dict, ak::ZIP) + " " + part(dict, ak::CountryCode);
    return part(dict, pf::ab::imKeys::Username) + " " + part(dict, pf::ab::imKeys::Service);
}

NvMergedContactWriter::Outcome NvBatchMergeWriter::mergeGroup(const std::shared_ptr<pf::ab::AddressBook>& book,
                                                              const std::shared_ptr<pf::ab::Person>& person,
                                                              const NvDuplicatedContactsGroup& chosen) {
    NvMergedContactWriter::Outcome outcome;
    std::vector<std::shared_ptr<pf::ab::Person>> people;
    std::shared_ptr<pf::ab::Person> namer;
    std::string name;
    std::optional<std::string> nameKey;
    std::array<std::optional<std::string>, kAgreedTexts.size()> texts;
    std::optional<double> birthday;
    std::optional<pf::Data> photo;
    for (const auto& record : chosen) {
        if (!record || record->isClosingRow()) continue;
        auto found = book->personWithRecordID(record->recordId);
        if (!found) continue;
        people.push_back(found);
        const std::string display = record->strPersonName.value_or(std::string());
        if (!display.empty()) {
            if (!agree(nameKey, pf::Text::lowercase(display))) return outcome;
            if (!namer) {
                namer = found;
                name = display;
            }
        }
        for (size_t i = 0; i < kAgreedTexts.size(); ++i) {
            const std::string text = textOf(*found, kAgreedTexts[i]);
            if (!text.empty() && !agree(texts[i], text)) return outcome;
        }
        auto born = found->copyValue(Property::Birthday);
        if (const auto* date = std::get_if<pf::ab::Date>(&born); date && !agree(birthday, date->seconds))
            return outcome;
        pf::Data picture = NvMergedContactWriter::fullPhotoOf(*found);
        if (!picture.empty() && !agree(photo, picture)) return outcome;
    }
    if (people.size() < 2) return outcome;
    if (!namer) namer = people.front();

    NvMergedContactWriter writer(book, person);
    writer.setText(Property::FirstName, textOf(*namer, Property::FirstName));
    writer.setText(Property::LastName, textOf(*namer, Property::LastName));
    for (size_t i = 0; i < kAgreedTexts.size(); ++i)
        if (texts[i]) writer.setText(kAgreedTexts[i], *texts[i]);
    if (birthday) writer.setDate(Property::Birthday, pf::ab::Date{*birthday});
    if (photo) writer.setPhoto(*photo);
    for (Property property : kCollected) {
        for (const auto& source : people) {
            auto value = source->copyValue(property);
            const auto* list = std::get_if<pf::ab::MultiValue>(&value);
            if (!list) continue;
            for (const auto& entry : list->entries()) {
                if (!writer.addEntry(property, keyOf(property, entry.value), entry.value, entry.label)) continue;
                if (property == Property::Phone)
                    outcome.phones.push_back(
                        NvDuplicatedContactsFinder::convertToFormalPhoneNum(std::get<std::string>(entry.value)));
            }
        }
    }
    for (const auto& source : people) writer.replace(source);
    for (auto id : NvMergedContactWriter::groupsOf(*book, people)) writer.joinGroup(id);
    outcome.recordId = writer.save();
    outcome.result =
        outcome.recordId == pf::ab::kInvalidRecordID ? NvMergedContactWriter::Outcome::kFailed
                                                     : NvMergedContactWriter::Outcome::kMerged;
    if (outcome.result == NvMergedContactWriter::Outcome::kFailed) outcome.phones.clear();
    outcome.name = name;
    return outcome;
}
