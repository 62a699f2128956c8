// The built-in keys, client codes and server addresses, read through one accessor.
//
//   std::string host = pf::Settings::string("PlennServerHost");
//
// A key's value is, from the first place that has it: a test override (set()), the
// property list named by $BREVIX_SETTINGS, the user defaults, Resources/Settings.plist.
// Add new keys with their original values to Resources/Settings.plist.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Value.h"

namespace pf {

class Settings {
public:
    static Value value(const std::string& key);
    static std::string string(const std::string& key);
    static int64_t integer(const std::string& key);
    static bool boolean(const std::string& key);

    // Tests: overrides a key until clearOverrides() (the test fixture clears after each test).
    static void set(const std::string& key, Value value);
    static void clearOverrides();
    // Forgets the files read so far (they are read again on next use).
    static void reload();

    // Moves on whenever a value read here may change (an override, a reload, a user default,
    // a store replaced): a value read after it was taken holds until it moves.
    static uint64_t generation();
};

}  // namespace pf
