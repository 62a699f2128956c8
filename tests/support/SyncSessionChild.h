// A sync session of the engine's sync model run in a child process, for kill tests: the child
// works on the test's home folder against the test's SyncML server, which holds a package of the
// session (HttpSyncmlServer::holdAfter, holdLast) until the test has killed the child there.
//
// A test file registers the driver at namespace scope:
//   const bool kDriven = testsupport::CrashDriver::runIfRequested(testsupport::SyncSessionChild::kEnv,
//                                                                 testsupport::SyncSessionChild::drive);
#pragma once

#include <string>

namespace testsupport {
class HttpSyncmlServer;
}

namespace testsupport::SyncSessionChild {

inline constexpr const char* kEnv = "BREVIX_SYNC_SESSION_CHILD";

// The child: a session of account 10001 (session id sid-42) in the request's mode.
[[noreturn]] void drive(const std::string& request, int reportFd);

// Starts a session of `mode` in a child and kills it once the server holds a package; releases
// the server afterwards and clears its holds. True when the child was killed there.
bool runAndKillAtHold(HttpSyncmlServer& server, int mode);

}  // namespace testsupport::SyncSessionChild
