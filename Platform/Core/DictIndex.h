// A hash table over the entries of a large pf::Dict, by key. The tree keeps the entries (and
// their order); this table only holds its iterators, so a look-up hashes the key once instead
// of comparing it down the tree. pf::Dict keeps it in step with every insertion and removal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class Value;

class DictIndex {
public:
    using Tree = std::map<std::string, Value, std::less<>>;

    // Dictionaries with fewer entries are searched in their tree, which is as fast there.
    static constexpr size_t kFrom = 16;

    // An index of every entry of tree.
    explicit DictIndex(Tree& tree);

    // Whether two keys are the same text; inline for the short keys dictionaries hold.
    static bool same(std::string_view a, std::string_view b);

    // The entry under key, or null when there is none.
    const Tree::iterator* find(std::string_view key) const;
    // A new entry of the tree.
    void add(Tree::iterator entry);
    // An entry about to leave the tree.
    void remove(Tree::const_iterator entry);

private:
    struct Slot {
        uint64_t hash = 0;  // 0: empty
        Tree::iterator entry;
    };

    static inline uint64_t hashOf(std::string_view key);
    void place(uint64_t hash, Tree::iterator entry);
    void resize(size_t capacity);

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

inline bool DictIndex::same(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    auto half = [](const char* p) {
        uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n < 4) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // Whole words, the last one overlapping the one before.
    if (n < 8) return half(a.data()) == half(b.data()) && half(a.data() + n - 4) == half(b.data() + n - 4);
    for (size_t i = 0; i + 8 < n; i += 8)
        if (word(a.data() + i) != word(b.data() + i)) return false;
    return word(a.data() + n - 8) == word(b.data() + n - 8);
}

}  // namespace pf
