#pragma once
// Lists of what searches by a string find at the slots of a search index, one list a string,
// found by its code, each in slot order: a slot not in a list has no answer of the string. The
// strings searched are few, so their lists are found by a map. `Entry` has its `slot` first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

template <class Entry>
class SlotAnswerLists {
public:
    using List = std::vector<Entry>;

    bool keeps(int code) const { return lists_.find(code) != lists_.end(); }
    // Starts keeping a string's answers, none yet, for up to `slots` slots.
    void keep(int code, size_t slots) { lists_[code].reserve(slots); }
    List& listOf(int code) { return lists_[code]; }
    List* find(int code) {
        const auto found = lists_.find(code);
        return found == lists_.end() ? nullptr : &found->second;
    }
    const List& at(int code) const { return lists_.at(code); }
    bool empty() const { return lists_.empty(); }
    void erase(int code) { lists_.erase(code); }
    void clear() { lists_.clear(); }

    // The entry put in its place in slot order, over the slot's own if it has one: a list is
    // made in slot order, and a contact read again goes in its place.
    static void put(List& list, const Entry& entry) {
        if (list.empty() || list.back().slot < entry.slot) return list.push_back(entry);
        const auto place = std::lower_bound(list.begin(), list.end(), entry.slot, beforeSlot);
        if (place != list.end() && place->slot == entry.slot) {
            *place = entry;
        } else {
            list.insert(place, entry);
        }
    }
    static void drop(List& list, uint32_t slot) {
        const auto place = std::lower_bound(list.begin(), list.end(), slot, beforeSlot);
        if (place != list.end() && place->slot == slot) list.erase(place);
    }
    // A slot comes in at `at`, holding no answers, or the one at `at` goes; the later ones move.
    void insertSlot(uint32_t at) {
        for (auto& [code, list] : lists_) {
            for (auto e = std::lower_bound(list.begin(), list.end(), at, beforeSlot); e != list.end(); ++e) ++e->slot;
        }
    }
    void eraseSlot(uint32_t at) {
        for (auto& [code, list] : lists_) {
            auto e = std::lower_bound(list.begin(), list.end(), at, beforeSlot);
            if (e != list.end() && e->slot == at) e = list.erase(e);
            for (; e != list.end(); ++e) --e->slot;
        }
    }
    size_t bytes() const {
        // A node of the map: its link, the code and the list, and the bucket that finds it.
        constexpr size_t kNode = sizeof(void*) + sizeof(std::pair<const int, List>);
        size_t total = lists_.bucket_count() * sizeof(void*) + lists_.size() * kNode;
        for (const auto& [code, list] : lists_) total += list.capacity() * sizeof(Entry);
        return total;
    }

    // Reads one list, slot by slot: fastest with the slots asked in order.
    class Reader {
    public:
        Reader() = default;
        explicit Reader(const List& list) : begin_(list.data()), end_(list.data() + list.size()), at_(begin_) {}
        // The slot's entry, or null.
        const Entry* at(uint32_t slot) {
            if (at_ != begin_ && at_[-1].slot >= slot) at_ = std::lower_bound(begin_, end_, slot, beforeSlot);
            while (at_ != end_ && at_->slot < slot) ++at_;
            return at_ != end_ && at_->slot == slot ? at_ : nullptr;
        }

    private:
        const Entry* begin_ = nullptr;
        const Entry* end_ = nullptr;
        const Entry* at_ = nullptr;
    };

private:
    static bool beforeSlot(const Entry& entry, uint32_t slot) { return entry.slot < slot; }
    std::unordered_map<int, List> lists_;
};
