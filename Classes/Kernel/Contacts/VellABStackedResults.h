#pragma once
// The results of a query the incremental searches keep on their stack, in list order, for the
// query typed on after it to match again. A pass over the slots of a complete index gives them
// as a bit per slot, which the next pass over that index reads as they are; other results, or
// results kept from before the record set changed, are a list.
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Kernel/Contacts/VellABSearchList.h"

class VellABStackedResults {
public:
    explicit VellABStackedResults(VellABSearchList list) : list_(std::move(list)) {}
    // The contacts of a complete index whose bit is set in `slots`, in its order.
    VellABStackedResults(std::shared_ptr<VellABSearchIndex> index, std::vector<uint64_t> slots)
        : index_(std::move(index)), slots_(std::move(slots)) {}

    // The bits over `index`, when the results are kept as them over it; else null.
    const std::vector<uint64_t>* slotsOver(const std::shared_ptr<VellABSearchIndex>& index) const {
        return index_ && index_ == index ? &slots_ : nullptr;
    }
    // The results as a list over `index`, made once.
    const VellABSearchList& listOver(const std::shared_ptr<VellABSearchIndex>& index);

private:
    VellABSearchList list_;
    // With the bits, the index they count slots of; null for a list.
    std::shared_ptr<VellABSearchIndex> index_;
    std::vector<uint64_t> slots_;
};
