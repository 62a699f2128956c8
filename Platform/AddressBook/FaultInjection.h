// Test hook: makes the next saves, sets, removals or group-member adds of the contact store fail, so callers' error paths can be driven.
#pragma once

#include "Platform/AddressBook/Property.h"

namespace pf::ab {

class FaultInjection {
public:
    // The next `count` saves fail after writing, so nothing of them reaches the store.
    static void failSaves(int count);
    // The next `count` sets of `property` on any record are refused.
    static void failSets(Property property, int count);
    // The next `count` photo sets are refused.
    static void failImageSets(int count);
    // The next `count` record removals are refused.
    static void failRemovals(int count);
    // The next `count` adds of a member to a group are refused.
    static void failMemberAdds(int count);
    static void reset();

    static bool consumeSaveFailure();
    static bool consumeSetFailure(Property property);
    static bool consumeImageFailure();
    static bool consumeRemovalFailure();
    static bool consumeMemberAddFailure();
};

}  // namespace pf::ab
