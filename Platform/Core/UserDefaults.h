// The user-defaults store: small typed values by key, kept across launches.
//
//   auto& d = pf::UserDefaults::standard();
//   d.set("kPlennSwitch", 15);  d.integer("kPlennSwitch");  d.contains("kPlennSwitch");
//   d.remove("SvrTime");  d.synchronize();
//
// Typed getters give 0 / false / "" / empty for an absent key or another kind (like the
// platform's); object() and contains() tell an absent key from a stored 0. Registered
// defaults answer for keys that were never set but are never written. Setting null removes
// the key. Values must have a property-list form (no objects). Changes are written to
// Library/Preferences/brevix.plist (XML) at the next run-loop pass, on synchronize() and
// when the store is destroyed; a corrupt file is set aside as brevix.plist.corrupt and the
// store starts empty. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Core/Value.h"

namespace pf {

class UserDefaults {
public:
    static UserDefaults& standard();

    UserDefaults();
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, else the registered default, else null.
    Value object(const std::string& key) const;
    // True only for a value stored by set() (registered defaults do not count).
    bool contains(const std::string& key) const;

    std::string string(const std::string& key) const;  // strings, and numbers as text
    int64_t integer(const std::string& key) const;
    double doubleValue(const std::string& key) const;
    bool boolean(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    Array array(const std::string& key) const;
    Dict dictionary(const std::string& key) const;

    void set(const std::string& key, Value value);
    void remove(const std::string& key);
    void registerDefaults(const Dict& defaults);

    // Writes pending changes now; false when the file cannot be written.
    bool synchronize();

    // The file the store lives in.
    static std::string path();

    // Moves on whenever any store's stored values change (made, loaded, set, removed).
    static uint64_t changes() { return changes_.load(std::memory_order_acquire); }

private:
    void load();
    void scheduleSave();

    mutable std::mutex mutex_;
    Dict values_;
    Dict defaults_;
    bool dirty_ = false;
    bool saveScheduled_ = false;
    std::string path_;
    static inline std::atomic<uint64_t> changes_{0};
};

}  // namespace pf
