#include "Platform/AddressBook/FaultInjection.h"

#include <map>
#include <mutex>

namespace pf::ab {

namespace {

struct Faults {
    std::mutex mutex;
    int saves = 0;
    int images = 0;
    int removals = 0;
    int memberAdds = 0;
    std::map<Property, int> sets;
};

Faults& faults() {
    static Faults instance;
    return instance;
}

}  // namespace

void FaultInjection::failSaves(int count) {
    std::lock_guard lock(faults().mutex);
    faults().saves = count;
}

void FaultInjection::failSets(Property property, int count) {
    std::lock_guard lock(faults().mutex);
    faults().sets[property] = count;
}

void FaultInjection::reset() {
    std::lock_guard lock(faults().mutex);
    faults().saves = 0;
    faults().images = 0;
    faults().removals = 0;
    faults().memberAdds = 0;
    faults().sets.clear();
}

void FaultInjection::failImageSets(int count) {
    std::lock_guard lock(faults().mutex);
    faults().images = count;
}

bool FaultInjection::consumeImageFailure() {
    std::lock_guard lock(faults().mutex);
    if (faults().images <= 0) return false;
    --faults().images;
    return true;
}

void FaultInjection::failRemovals(int count) {
    std::lock_guard lock(faults().mutex);
    faults().removals = count;
}

void FaultInjection::failMemberAdds(int count) {
    std::lock_guard lock(faults().mutex);
    faults().memberAdds = count;
}

namespace {

bool consume(int& counter) {
    std::lock_guard lock(faults().mutex);
    if (counter <= 0) return false;
    --counter;
    return true;
}

}  // namespace

bool FaultInjection::consumeRemovalFailure() { return consume(faults().removals); }

bool FaultInjection::consumeMemberAddFailure() { return consume(faults().memberAdds); }

bool FaultInjection::consumeSaveFailure() {
    std::lock_guard lock(faults().mutex);
    if (faults().saves <= 0) return false;
    --faults().saves;
    return true;
}

bool FaultInjection::consumeSetFailure(Property property) {
    std::lock_guard lock(faults().mutex);
    auto it = faults().sets.find(property);
    if (it == faults().sets.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

}  // namespace pf::ab
