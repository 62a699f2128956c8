#pragma once
// The contact that replaces a group of duplicates, written in one save of a handle: the new
// person with its values, the removal of the contacts it replaces and its membership in the
// platform groups of its circles. Any refused set, add, removal, membership or save reverts
// the handle, so the store keeps every record as it was.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/Error.h"

class NvMergedContactWriter {
public:
    struct Outcome {
        enum Result { kMerged, kRefused, kFailed };
        Result result = kRefused;
        int32_t recordId = -1;
        std::string name;
        // The normalised form of each phone written, in order.
        std::vector<std::string> phones;
    };

    NvMergedContactWriter(std::shared_ptr<pf::ab::AddressBook> book, std::shared_ptr<pf::ab::Person> person);

    // An empty text is left out.
    void setText(pf::ab::Property property, const std::string& text);
    void setDate(pf::ab::Property property, const pf::ab::Date& date);
    void setPhoto(pf::Data photo) { photo_ = std::move(photo); }
    // Adds the value unless one of the same key was added to the property before; a value
    // without a label gets the property's default. False when it was a repeat.
    bool addEntry(pf::ab::Property property, const std::string& key, pf::ab::MultiValueItem value, std::string label);
    void replace(std::shared_ptr<pf::ab::Person> person) { replaced_.push_back(std::move(person)); }
    void joinGroup(pf::ab::RecordID groupId) { groups_.insert(groupId); }

    // The new record id, or -1 when anything was refused (the handle then is reverted).
    pf::ab::RecordID save(pf::Error* error = nullptr);

    // The label a value without one is written with (empty: none).
    static std::string defaultLabel(pf::ab::Property property);
    // The platform groups that any of the people belongs to.
    static std::set<pf::ab::RecordID> groupsOf(pf::ab::AddressBook& book,
                                               const std::vector<std::shared_ptr<pf::ab::Person>>& people);
    // The photo at full size, or empty.
    static pf::Data fullPhotoOf(const pf::ab::Person& person);

private:
    bool stage(pf::Error* error);

    std::shared_ptr<pf::ab::AddressBook> book_;
    std::shared_ptr<pf::ab::Person> person_;
    pf::ab::Record::Values singles_;
    pf::Data photo_;
    std::map<pf::ab::Property, pf::ab::MultiValue> multi_;
    std::map<pf::ab::Property, std::set<std::string>> keys_;
    std::vector<std::shared_ptr<pf::ab::Person>> replaced_;
    std::set<pf::ab::RecordID> groups_;
};
