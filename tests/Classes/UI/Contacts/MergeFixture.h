// Contacts for the duplicate tool's tests: people built field by field on a handle, and
// dumps of what a store holds, to show that a merge kept every value or left all as it was.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/FaultInjection.h"

namespace mergetest {

using namespace pf::ab;

// Fills a Person that belongs to no book until add() hands it over. add() changes only the handle,
// so a test has to save the book before another handle on the same path can see the person.
class PersonBuilder {
public:
    explicit PersonBuilder(std::shared_ptr<AddressBook> book) : book_(std::move(book)), person_(Person::create()) {}
    PersonBuilder& text(Property p, const std::string& v) {
        person_->setValue(p, v);
        return *this;
    }
    // Leaves an empty part unset instead of storing an empty string, so name("林", "") sets no
    // first name at all; blanks such as "  " are stored as given.
    PersonBuilder& name(const std::string& last, const std::string& first) {
        if (!last.empty()) text(Property::LastName, last);
        if (!first.empty()) text(Property::FirstName, first);
        return *this;
    }
    PersonBuilder& date(Property p, double seconds) {
        person_->setValue(p, Date{seconds});
        return *this;
    }
    // Appends to a multi-valued property. The list is copied out, extended and set back as a
    // whole, and a property that holds none yet starts from an empty list of its own type. Two
    // phone() calls therefore give two entries in call order.
    PersonBuilder& entry(Property p, MultiValueItem v, const std::string& label) {
        auto value = person_->copyValue(p);
        MultiValue list = std::holds_alternative<MultiValue>(value) ? std::get<MultiValue>(value)
                                                                    : MultiValue(propertyType(p));
        list.addValue(std::move(v), label);
        person_->setValue(p, list);
        return *this;
    }
    PersonBuilder& phone(const std::string& number, const std::string& label = labels::Mobile) {
        return entry(Property::Phone, number, label);
    }
    PersonBuilder& photo(const pf::Data& data) {
        person_->setImageData(data);
        return *this;
    }
    // Only remembers the group; the membership is made in add(), once the book has been given the
    // person.
    PersonBuilder& inGroup(const std::shared_ptr<Group>& group) {
        groups_.push_back(group);
        return *this;
    }
    std::shared_ptr<Person> add() {
        book_->addRecord(person_);
        for (auto& g : groups_) g->addMember(person_);
        return person_;
    }

private:
    std::shared_ptr<AddressBook> book_;
    std::shared_ptr<Person> person_;
    std::vector<std::shared_ptr<Group>> groups_;
};

// The group is pending on the handle until the caller saves the book.
inline std::shared_ptr<Group> addGroup(AddressBook& book, const std::string& name) {
    auto group = Group::create();
    group->setValue(Property::GroupName, name);
    book.addRecord(group);
    return group;
}

// A PNG of noise: it does not compress, so a large one stays large.
inline pf::Data noisyPhoto(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    // Seeded, so equal arguments give equal pixels in each run, while another width is enough to
    // get a different photo.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, random() | 0xFF000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save() needs a device that is open for writing; the PNG ends up in bytes.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return pf::Data(bytes.begin(), bytes.end());
}

// std::to_string() writes a double with six decimals, so Date{1.3e9} becomes "@1300000000.000000"
// and dates that differ by less look equal. An item that is neither text nor date has to be a
// Dictionary, or std::get throws.
inline std::string itemText(const MultiValueItem& item) {
    if (const auto* text = std::get_if<std::string>(&item)) return *text;
    if (const auto* date = std::get_if<Date>(&item)) return "@" + std::to_string(date->seconds);
    std::string out = "{";
    for (const auto& [k, v] : std::get<Dictionary>(item)) out += k + "=" + v + ";";
    return out + "}";
}

// Text is quoted to keep it apart from the other kinds: the string "-" prints as '-' with quotes,
// a value of none of the four kinds as a bare dash.
inline std::string valueText(const PropertyValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "'" + *text + "'";
    if (const auto* date = std::get_if<Date>(&value)) return "@" + std::to_string(date->seconds);
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* list = std::get_if<MultiValue>(&value)) {
        std::string out = "[";
        for (const auto& e : list->entries()) out += e.label + ":" + itemText(e.value) + ",";
        return out + "]";
    }
    return "-";
}

// The properties that dumps and entry lists look at, in the order they come out; expected lists in
// the tests follow it, phones before emails and so on. A property left out here could be lost in a
// merge without a dump showing it.
constexpr Property kPersonProperties[] = {
    Property::FirstName,      Property::LastName,       Property::MiddleName,       Property::Prefix,
    Property::Suffix,         Property::Nickname,       Property::FirstNamePhonetic, Property::LastNamePhonetic,
    Property::MiddleNamePhonetic, Property::Organization, Property::JobTitle,       Property::Department,
    Property::Note,           Property::Birthday,       Property::Phone,            Property::Email,
    Property::URL,            Property::RelatedNames,   Property::Date,             Property::Address,
    Property::InstantMessage};

// Size and hash stand in for the bytes, which keeps a failed comparison readable. Two dumps are
// compared within one run, so std::hash need not give the same number in another.
inline std::string photoText(const Person& person) {
    auto data = person.copyImageDataWithFormat(ImageFormat::OriginalSize);
    if (!data) return "no photo";
    return "photo " + std::to_string(data->size()) + "/" + std::to_string(std::hash<std::string>()(
                                                              std::string(data->begin(), data->end())));
}

inline std::string personText(const Person& person) {
    std::ostringstream out;
    for (Property p : kPersonProperties) out << int(p) << "=" << valueText(person.copyValue(p)) << " ";
    out << photoText(person);
    return out.str();
}

// Everything a store holds, read through a fresh handle.
inline std::string dumpStore(const std::string& path) {
    // A new handle reads what was saved, not the changes still pending on the handle under test.
    auto book = AddressBook::createWithPath(path);
    std::ostringstream out;
    auto people = book->copyArrayOfAllPeople();
    // Sorted by id so that the order in which the book returns people cannot make two dumps
    // differ. Groups and their members are printed as returned.
    std::sort(people.begin(), people.end(), [](auto& a, auto& b) { return a->recordID() < b->recordID(); });
    for (auto& p : people) out << "person " << p->recordID() << " " << personText(*p) << "\n";
    for (auto& g : book->copyArrayOfAllGroups()) {
        out << "group " << g->recordID() << " " << g->compositeName() << ":";
        for (auto& m : g->copyArrayOfAllMembers()) out << " " << m->recordID();
        out << "\n";
    }
    return out.str();
}

// Each multi-valued entry (label and value) of a person.
using Entries = std::vector<std::tuple<Property, std::string, std::string>>;
// Single-valued properties do not hold a MultiValue and are passed over; valueText() covers those.
inline Entries entriesOf(const Person& person) {
    Entries entries;
    for (Property p : kPersonProperties) {
        auto value = person.copyValue(p);
        if (const auto* list = std::get_if<MultiValue>(&value))
            for (const auto& e : list->entries()) entries.emplace_back(p, e.label, itemText(e.value));
    }
    return entries;
}

// Every entry of the originals is in the merged person, with its label.
inline void expectHoldsAll(const Person& merged, const std::vector<Entries>& originals) {
    // Compares property, label and value exactly, so a phone number written another way counts as
    // lost. Two equal entries in the originals are satisfied by one in the merged person.
    const Entries have = entriesOf(merged);
    for (const auto& entries : originals)
        for (const auto& e : entries)
            EXPECT_NE(std::find(have.begin(), have.end(), e), have.end())
                << "lost " << int(std::get<0>(e)) << " " << std::get<1>(e) << " " << std::get<2>(e);
}

}  // namespace mergetest
