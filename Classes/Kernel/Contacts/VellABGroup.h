#pragma once
// Records listed by group name: a list of names and, beside it, each group's record IDs. The
// platform's groups live in the sorted set and circles; nothing fills these lists but their
// owner, and the editing operations leave them as they are.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"

class VellABExpressRecord;

class VellABGroup : public pf::Object {
public:
    using Records = std::vector<std::shared_ptr<VellABExpressRecord>>;

    const std::vector<std::string>& allGroupNames() const { return groupNames; }
    // The model's records of the first group of that name, in its order; IDs the model does
    // not know are skipped.
    Records expressRecordsInGroupWithName(const std::string& name) const;
    // The model's records whose IDs stand in no group.
    Records expressRecordsNotInAnyGroup() const;

    // These change nothing.
    void moveRecordToGroup(int32_t, const std::string&) {}
    void removeRecordFromAnyGroupWithRecordID(int32_t) {}
    void addGroupWithGroupName(const std::string&) {}
    void removeGroupWithGroupName(const std::string&) {}
    void changeGroupNameTo(const std::string&, const std::string&) {}
    void addRecordWithRecordID(int32_t) {}
    void removeRecordWithRecordID(int32_t) {}

    std::vector<std::string> groupNames;
    std::vector<std::vector<int32_t>> recordIDs;  // parallel to groupNames
};
