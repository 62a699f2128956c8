// Dynamic values: argument dictionaries, notification user info, property lists, settings.
//
// A pf::Value holds one of: null, bool, int64_t, double, UTF-8 string, pf::Data, pf::Date,
// pf::Array, pf::Dict or a shared pf::Object. Dates are their own kind (pf::Date, seconds
// since 1970-01-01 UTC as a double) so property lists keep them apart from numbers.
// Construct implicitly from the C++ value (`Value v = 3; Dict d{{"k", "text"}};`), test the
// kind with isX(), read with asX() (the stored value; throws std::bad_variant_access on a
// kind mismatch) or with toX() (lenient: numbers convert between each other, strings parse
// like a leading number, anything else gives the fallback). Dict keeps its keys sorted.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"

namespace pf {

struct Date {
    double seconds = 0;  // since 1970-01-01 00:00:00 UTC
    bool operator==(const Date&) const = default;
};

class Value;
class DictIndex;
using Array = std::vector<Value>;

// A map of string keys, kept sorted; on a const Dict, d["key"] gives a shared null for an
// absent key. It has std::map's members and guarantees (references and iterators stay valid
// on insertion and on removal of other entries); a large one also keeps a hash index, so
// every insertion and removal goes through the members below.
class Dict : private std::map<std::string, Value, std::less<>> {
public:
    using Base = std::map<std::string, Value, std::less<>>;
    using Base::allocator_type;
    using Base::const_iterator;
    using Base::const_pointer;
    using Base::const_reference;
    using Base::const_reverse_iterator;
    using Base::difference_type;
    using Base::insert_return_type;
    using Base::iterator;
    using Base::key_compare;
    using Base::key_type;
    using Base::mapped_type;
    using Base::node_type;
    using Base::pointer;
    using Base::reference;
    using Base::reverse_iterator;
    using Base::size_type;
    using Base::value_compare;
    using Base::value_type;

    using Base::begin;
    using Base::cbegin;
    using Base::cend;
    using Base::crbegin;
    using Base::crend;
    using Base::empty;
    using Base::end;
    using Base::equal_range;
    using Base::get_allocator;
    using Base::key_comp;
    using Base::lower_bound;
    using Base::max_size;
    using Base::rbegin;
    using Base::rend;
    using Base::size;
    using Base::upper_bound;
    using Base::value_comp;

    Dict() = default;
    Dict(std::initializer_list<value_type> entries);
    template <class It>
    Dict(It first, It last) {
        insert(first, last);
    }
    Dict(const Dict& other) : Base(other) { reindex(); }
    Dict(Dict&& other) noexcept : Base(std::move(other)), index_(std::move(other.index_)) {}
    Dict& operator=(const Dict& other);
    Dict& operator=(Dict&& other) noexcept;
    Dict& operator=(std::initializer_list<value_type> entries);
    ~Dict() = default;

    // Look-ups.
    template <class K>
    iterator find(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string_view>)
            return findText(key);
        else
            return Base::find(key);
    }
    template <class K>
    const_iterator find(const K& key) const {
        return const_cast<Dict&>(*this).find(key);
    }
    template <class K>
    size_type count(const K& key) const {
        return find(key) == end() ? 0 : 1;
    }
    template <class K>
    bool contains(const K& key) const {
        return find(key) != end();
    }
    Value& at(const std::string& key);
    const Value& at(const std::string& key) const;
    Value& operator[](const std::string& key);
    Value& operator[](std::string&& key);
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;

    // Insertion.
    std::pair<iterator, bool> insert(const value_type& entry);
    std::pair<iterator, bool> insert(value_type&& entry);
    template <class P, class = std::enable_if_t<std::is_constructible_v<value_type, P&&>>>
    std::pair<iterator, bool> insert(P&& entry) {
        return added(Base::insert(std::forward<P>(entry)));
    }
    iterator insert(const_iterator hint, const value_type& entry);
    iterator insert(const_iterator hint, value_type&& entry);
    template <class P, class = std::enable_if_t<std::is_constructible_v<value_type, P&&>>>
    iterator insert(const_iterator hint, P&& entry) {
        return emplace_hint(hint, std::forward<P>(entry));
    }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) emplace_hint(end(), *first);
    }
    void insert(std::initializer_list<value_type> entries);
    insert_return_type insert(node_type&& node);
    iterator insert(const_iterator hint, node_type&& node);
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        return added(Base::emplace(std::forward<Args>(args)...));
    }
    template <class... Args>
    iterator emplace_hint(const_iterator hint, Args&&... args) {
        const size_type before = size();
        return added(Base::emplace_hint(hint, std::forward<Args>(args)...), before);
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const std::string& key, Args&&... args) {
        if (const iterator* at = indexed(key)) return {*at, false};
        return added(Base::try_emplace(key, std::forward<Args>(args)...));
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(std::string&& key, Args&&... args) {
        if (const iterator* at = indexed(key)) return {*at, false};
        return added(Base::try_emplace(std::move(key), std::forward<Args>(args)...));
    }
    template <class... Args>
    iterator try_emplace(const_iterator hint, const std::string& key, Args&&... args) {
        const size_type before = size();
        return added(Base::try_emplace(hint, key, std::forward<Args>(args)...), before);
    }
    template <class... Args>
    iterator try_emplace(const_iterator hint, std::string&& key, Args&&... args) {
        const size_type before = size();
        return added(Base::try_emplace(hint, std::move(key), std::forward<Args>(args)...), before);
    }
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const std::string& key, M&& value) {
        return added(Base::insert_or_assign(key, std::forward<M>(value)));
    }
    template <class M>
    std::pair<iterator, bool> insert_or_assign(std::string&& key, M&& value) {
        return added(Base::insert_or_assign(std::move(key), std::forward<M>(value)));
    }
    template <class M>
    iterator insert_or_assign(const_iterator hint, const std::string& key, M&& value) {
        const size_type before = size();
        return added(Base::insert_or_assign(hint, key, std::forward<M>(value)), before);
    }
    template <class M>
    iterator insert_or_assign(const_iterator hint, std::string&& key, M&& value) {
        const size_type before = size();
        return added(Base::insert_or_assign(hint, std::move(key), std::forward<M>(value)), before);
    }
    // Moves in the entries of source whose keys this lacks.
    void merge(Dict& source);
    void merge(Dict&& source);

    // Removal.
    iterator erase(iterator at);
    iterator erase(const_iterator at);
    iterator erase(const_iterator first, const_iterator last);
    size_type erase(const std::string& key);
    node_type extract(const_iterator at);
    node_type extract(const std::string& key);
    void clear() noexcept;

    void swap(Dict& other) noexcept;
    friend void swap(Dict& a, Dict& b) noexcept { a.swap(b); }
    friend bool operator==(const Dict& a, const Dict& b);

private:
    const Base& tree() const { return *this; }
    std::pair<iterator, bool> added(std::pair<iterator, bool> result) {
        if (result.second) indexAdded(result.first);
        return result;
    }
    iterator added(iterator at, size_type before) {
        if (size() != before) indexAdded(at);
        return at;
    }
    iterator findText(std::string_view key);
    // The entry under key when the index is kept and holds it.
    const iterator* indexed(std::string_view key) const;
    void indexAdded(iterator at);
    void reindex();

    struct DropIndex {
        void operator()(DictIndex* index) const;
    };
    // Only while the dictionary is large; kept exactly in step with the tree.
    std::unique_ptr<DictIndex, DropIndex> index_;
};

class Value {
public:
    enum class Kind { Null, Bool, Int, Double, String, Data, Date, Array, Dict, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(unsigned i) : v_(int64_t(i)) {}
    Value(long i) : v_(int64_t(i)) {}
    Value(unsigned long i) : v_(int64_t(i)) {}
    Value(long long i) : v_(int64_t(i)) {}
    Value(unsigned long long i) : v_(int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(pf::Data d) : v_(std::move(d)) {}
    Value(pf::Date d) : v_(d) {}
    Value(pf::Array a) : v_(std::move(a)) {}
    Value(pf::Dict d) : v_(std::move(d)) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<pf::Object, T>>>
    Value(std::shared_ptr<T> o) : v_(std::static_pointer_cast<pf::Object>(std::move(o))) {
        if (!std::get<ObjectRef>(v_)) v_ = std::monostate{};
    }

    Kind kind() const { return Kind(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isBool() || isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isData() const { return kind() == Kind::Data; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDict() const { return kind() == Kind::Dict; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const { return std::get<bool>(v_); }
    int64_t asInt() const { return std::get<int64_t>(v_); }
    double asDouble() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const pf::Data& asData() const { return std::get<pf::Data>(v_); }
    pf::Date asDate() const { return std::get<pf::Date>(v_); }
    const pf::Array& asArray() const { return std::get<pf::Array>(v_); }
    pf::Array& asArray() { return std::get<pf::Array>(v_); }
    const pf::Dict& asDict() const { return std::get<pf::Dict>(v_); }
    pf::Dict& asDict() { return std::get<pf::Dict>(v_); }
    const ObjectRef& asObject() const { return std::get<ObjectRef>(v_); }

    // The held object as T, or null when the value holds no T.
    template <class T>
    std::shared_ptr<T> object() const {
        return isObject() ? std::dynamic_pointer_cast<T>(asObject()) : nullptr;
    }

    bool toBool(bool fallback = false) const;
    int64_t toInt(int64_t fallback = 0) const;
    double toDouble(double fallback = 0) const;
    // Strings as they are; numbers in their decimal form; anything else the fallback.
    std::string toString(const std::string& fallback = {}) const;

    // Dictionary look-up: the value under key, or a shared null when this is no dict or the
    // key is absent.
    const Value& operator[](std::string_view key) const;
    bool contains(std::string_view key) const;

    bool operator==(const Value& other) const;

    // A short readable rendering, for logs and test failures.
    std::string description() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, pf::Data, pf::Date, pf::Array,
                 pf::Dict, ObjectRef>
        v_;
};

const Value& nullValue();

// Writes description() (also how test failures show values).
std::ostream& operator<<(std::ostream& out, const Value& value);

inline const Value& Dict::operator[](std::string_view key) const {
    auto it = find(key);
    return it == end() ? nullValue() : it->second;
}

inline Dict::Dict(std::initializer_list<value_type> entries) { insert(entries); }

inline Value& Dict::operator[](const std::string& key) { return try_emplace(key).first->second; }

inline Value& Dict::operator[](std::string&& key) { return try_emplace(std::move(key)).first->second; }

inline std::pair<Dict::iterator, bool> Dict::insert(const value_type& entry) { return added(Base::insert(entry)); }

inline std::pair<Dict::iterator, bool> Dict::insert(value_type&& entry) { return added(Base::insert(std::move(entry))); }

inline Dict::iterator Dict::insert(const_iterator hint, const value_type& entry) { return emplace_hint(hint, entry); }

inline Dict::iterator Dict::insert(const_iterator hint, value_type&& entry) {
    return emplace_hint(hint, std::move(entry));
}

inline void Dict::insert(std::initializer_list<value_type> entries) { insert(entries.begin(), entries.end()); }

inline Dict::iterator Dict::erase(iterator at) { return erase(const_iterator(at)); }

inline void Dict::merge(Dict&& source) { merge(source); }

inline bool operator==(const Dict& a, const Dict& b) { return a.tree() == b.tree(); }

inline bool Dict::has(std::string_view key) const { return find(key) != end(); }

}  // namespace pf
