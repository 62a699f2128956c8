#pragma once
// Gives a fuzz target a home folder of its own, so whatever the inputs make it store goes
// there and is removed at exit. Call once, before the first object that reads the home.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

inline void useTemporaryHome() {
    static char home[] = "/tmp/brevix-fuzz-XXXXXX";
    if (!mkdtemp(home)) return;
    setenv("BREVIX_HOME", home, 1);
    std::atexit([] { std::filesystem::remove_all(home); });
}
