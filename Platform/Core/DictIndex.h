// A hash table over the entries of a large pf::Dict, by key. The tree keeps the entries (and
// their order); this table only holds its iterators, so a look-up hashes the key once instead
// of comparing it down the tree. pf::Dict keeps it in step with every insertion and removal.
#pragma once

#include <cstddef>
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

    // The entry under key, or null when there is none.
    const Tree::iterator* find(std::string_view key) const;
    // A new entry of the tree.
    void add(Tree::iterator entry);
    // An entry about to leave the tree.
    void remove(Tree::const_iterator entry);

private:
    struct Slot {
        size_t hash = 0;  // 0: empty
        Tree::iterator entry;
    };

    static size_t hashOf(std::string_view key);
    void place(size_t hash, Tree::iterator entry);
    void resize(size_t capacity);

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace pf
