#include "Classes/Kernel/Contacts/VellABGroup.h"

#include <algorithm>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"

VellABGroup::Records VellABGroup::expressRecordsInGroupWithName(const std::string& name) const {
    Records out;
    const auto found = std::find(groupNames.begin(), groupNames.end(), name);
    if (found == groupNames.end() || !gVellABAddressBook) return out;
    const auto group = size_t(found - groupNames.begin());
    if (group >= recordIDs.size()) return out;
    for (const int32_t id : recordIDs[group])
        if (auto record = gVellABAddressBook->expressRecordWithRecordID(id)) out.push_back(std::move(record));
    return out;
}

VellABGroup::Records VellABGroup::expressRecordsNotInAnyGroup() const {
    Records out;
    if (!gVellABAddressBook) return out;
    for (const auto& record : gVellABAddressBook->expressRecords()) {
        const bool grouped = std::any_of(recordIDs.begin(), recordIDs.end(), [&](const std::vector<int32_t>& ids) {
            return std::find(ids.begin(), ids.end(), record->recordID()) != ids.end();
        });
        if (!grouped) out.push_back(record);
    }
    return out;
}
