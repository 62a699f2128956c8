#include "Platform/AddressBook/Group.h"

#include <algorithm>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/AddressBook/FaultInjection.h"
#include "Platform/AddressBook/Person.h"
#include "Platform/AddressBook/Source.h"

namespace pf::ab {

Group::Group() : Record(RecordType::Group) {}

std::shared_ptr<Group> Group::create() { return std::make_shared<Group>(); }

std::shared_ptr<Group> Group::createInSource(const std::shared_ptr<Source>& source) {
    auto group = create();
    if (source) group->sourceID_ = source->recordID();
    return group;
}

RecordID Group::sourceID() const {
    std::lock_guard lock(mutex_);
    return sourceID_;
}

std::vector<std::shared_ptr<Person>> Group::copyArrayOfAllMembers() const {
    std::vector<RecordID> stored;
    std::vector<MemberChange> changes;
    {
        std::lock_guard lock(mutex_);
        stored = storedMembers_;
        changes = memberChanges_;
    }
    auto owner = book();
    std::vector<std::shared_ptr<Person>> members;
    if (owner) members = owner->peopleWithRecordIDs(stored);
    for (const auto& change : changes) {
        auto same = [&](const std::shared_ptr<Person>& p) { return p == change.person; };
        members.erase(std::remove_if(members.begin(), members.end(), same), members.end());
        if (change.add && (!owner || owner->contains(change.person))) members.push_back(change.person);
    }
    return members;
}

bool Group::addMember(const std::shared_ptr<Person>& person, pf::Error* error) {
    if (!person) {
        setError(error, ErrorCode::InvalidValue, "no person");
        return false;
    }
    auto owner = book();
    if (!owner || person->book() != owner) {
        setError(error, ErrorCode::OperationNotPermitted, "group and person are not in one address book");
        return false;
    }
    if (FaultInjection::consumeMemberAddFailure()) {
        setError(error, ErrorCode::StorageFailed, "injected member add failure");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        memberChanges_.push_back({true, person});
        changed_ = true;
    }
    noteChanged();
    return true;
}

bool Group::removeMember(const std::shared_ptr<Person>& person, pf::Error* error) {
    if (!person) {
        setError(error, ErrorCode::InvalidValue, "no person");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        memberChanges_.push_back({false, person});
        changed_ = true;
    }
    noteChanged();
    return true;
}

}  // namespace pf::ab
