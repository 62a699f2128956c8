#include "Classes/Kernel/Contacts/VellABStackedResults.h"

const VellABSearchList& VellABStackedResults::listOver(const std::shared_ptr<VellABSearchIndex>& index) {
    if (index_) {
        // An index made from the one of the bits leaves that one its contacts by slot.
        VellABSearchList list(index_);
        for (size_t w = 0; w < slots_.size(); ++w) {
            for (uint64_t bits = slots_[w]; bits; bits &= bits - 1) {
                list.addSlot(uint32_t(w * 64 + size_t(__builtin_ctzll(bits))));
            }
        }
        list_ = std::move(list);
        index_ = nullptr;
        slots_.clear();
    }
    if (list_.index() != index) list_ = list_.over(index);
    return list_;
}
