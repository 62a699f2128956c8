#include "Classes/UI/Contacts/NvMergedContactWriter.h"

#include <array>

#include "Platform/Core/Log.h"

using pf::ab::MultiValue;
using pf::ab::Property;
using pf::ab::PropertyType;

namespace {

// The multi-values in the order they are written.
constexpr std::array<Property, 7> kMultiProperties{Property::Phone,          Property::Email, Property::Address,
                                                   Property::InstantMessage, Property::URL,   Property::Date,
                                                   Property::RelatedNames};

}  // namespace

NvMergedContactWriter::NvMergedContactWriter(std::shared_ptr<pf::ab::AddressBook> book,
                                             std::shared_ptr<pf::ab::Person> person)
    : book_(std::move(book)), person_(std::move(person)) {
    for (Property property : kMultiProperties) multi_.emplace(property, MultiValue(pf::ab::propertyType(property)));
}

void NvMergedContactWriter::setText(Property property, const std::string& text) {
    if (!text.empty()) singles_.emplace_back(property, text);
}

void NvMergedContactWriter::setDate(Property property, const pf::ab::Date& date) {
    singles_.emplace_back(property, date);
}

bool NvMergedContactWriter::addEntry(Property property, const std::string& key, pf::ab::MultiValueItem value,
                                     std::string label) {
    if (!keys_[property].insert(key).second) return false;
    if (label.empty()) label = defaultLabel(property);
    multi_.at(property).addValue(std::move(value), std::move(label));
    return true;
}

std::string NvMergedContactWriter::defaultLabel(Property property) {
    switch (property) {
        case Property::Phone: return pf::ab::labels::Mobile;
        case Property::Email: return pf::ab::labels::Work;
        case Property::Address: return pf::ab::labels::Other;
        case Property::InstantMessage: return pf::ab::imServices::ICQ;
        case Property::URL: return pf::ab::labels::HomePage;
        case Property::Date: return pf::ab::labels::Anniversary;
        default: return {};
    }
}

std::set<pf::ab::RecordID> NvMergedContactWriter::groupsOf(pf::ab::AddressBook& book,
                                                           const std::vector<std::shared_ptr<pf::ab::Person>>& people) {
    std::set<pf::ab::RecordID> ids;
    for (const auto& person : people) ids.insert(person->recordID());
    std::set<pf::ab::RecordID> groups;
    for (const auto& group : book.copyArrayOfAllGroups()) {
        for (const auto& member : group->copyArrayOfAllMembers()) {
            if (ids.count(member->recordID())) {
                groups.insert(group->recordID());
                break;
            }
        }
    }
    return groups;
}

pf::Data NvMergedContactWriter::fullPhotoOf(const pf::ab::Person& person) {
    if (!person.hasImageData()) return {};
    return person.copyImageDataWithFormat(pf::ab::ImageFormat::OriginalSize).value_or(pf::Data{});
}

bool NvMergedContactWriter::stage(pf::Error* error) {
    for (const auto& [property, value] : singles_)
        if (!person_->setValue(property, value, error)) return false;
    if (!photo_.empty() && !person_->setImageData(photo_, error)) return false;
    for (Property property : kMultiProperties)
        if (!person_->setValue(property, multi_.at(property), error)) return false;
    if (!book_->addRecord(person_, error)) return false;
    for (const auto& person : replaced_)
        if (!book_->removeRecord(person, error)) return false;
    for (pf::ab::RecordID id : groups_) {
        auto group = book_->groupWithRecordID(id);
        if (group && !group->addMember(person_, error)) return false;
    }
    return book_->save(error);
}

pf::ab::RecordID NvMergedContactWriter::save(pf::Error* error) {
    pf::Error local;
    if (!error) error = &local;
    // Whatever an earlier refusal left staged is not part of this contact.
    book_->revert();
    if (stage(error)) return person_->recordID();
    pf::log::error("merging duplicate contacts failed: {}", error->localizedDescription());
    book_->revert();
    return pf::ab::kInvalidRecordID;
}
