// Crash-safety runs: the test binary is started again as a driver child that works on a home
// folder and reports each step as one line through a pipe; once it has reported enough lines
// (or 60 seconds passed) it is killed with SIGKILL, and the lines it wrote are read to the end.
//
// The driver side: a test file declares, at namespace scope,
//   const bool kDriven = testsupport::CrashDriver::runIfRequested("MY_CHILD_ENV", drive);
// so the child runs `drive` before any test (and before any thread) and never returns from it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testsupport::CrashDriver {

// The child's work: the request the test passed and the pipe to report on. Must not return.
using Drive = void (*)(const std::string& request, int reportFd);

// In the child (the variable is set): runs `drive` and ends the process. Otherwise false.
bool runIfRequested(const char* envName, Drive drive);

// Writes one whole line; a child whose pipe is gone ends at once.
void report(int fd, const std::string& line);

struct Run {
    std::vector<std::string> lines;  // whole lines only: the kill may cut the last one
    bool killed = false;             // ended by the SIGKILL, not on its own
};

// Starts the driver with `request`, kills it once it reported `until` lines, and returns what
// it reported. Expects the kill to have ended it and the lines to have come in time.
// `quiet` sends the child's standard error to /dev/null as well as its standard output.
Run runAndKill(const char* envName, const std::string& request, size_t until, bool quiet = false);

// The same, killed once `killNow` holds for the whole lines reported so far: asked after each
// read and at least every 20 ms. Expects the kill to have ended it within 60 seconds.
using KillNow = std::function<bool(const std::vector<std::string>& lines)>;
Run runAndKillWhen(const char* envName, const std::string& request, const KillNow& killNow, bool quiet = false);

}  // namespace testsupport::CrashDriver
