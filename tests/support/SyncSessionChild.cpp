#include "tests/support/SyncSessionChild.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncModel.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/HttpSyncmlServer.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport::SyncSessionChild {

void drive(const std::string& request, int reportFd) {
    std::istringstream in(request);
    std::string home;
    int port = 0, mode = 0;
    in >> home >> port >> mode;
    pf::HomeFolder::setRoot(home);
    pf::Settings::set("SyncHttpPort", port);
    auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
    config.setCryptMode(0);
    config.setBexilLoginServerURL("127.0.0.1");
    auto model = std::make_shared<VellOstrelEngineSyncModel>();
    model->setUin("10001");
    model->setSid("sid-42");
    model->startOstrelEngineWithSyncMode(mode);
    CrashDriver::report(reportFd, "started");
    // The server holds a reply until the test has killed this process.
    pf::RunLoop::main().runUntil([] { return false; }, 60);
    std::_Exit(0);
}

bool runAndKillAtHold(HttpSyncmlServer& server, int mode) {
    const std::string request = homePath() + " " + std::to_string(server.port()) + " " + std::to_string(mode);
    const auto run = CrashDriver::runAndKillWhen(
        kEnv, request,
        [&](const std::vector<std::string>&) {
            std::lock_guard lock(server.lock());
            return server.holding != 0;
        },
        true);
    server.release();
    std::lock_guard lock(server.lock());
    server.holdAfter.clear();
    server.holdLast = false;
    return run.killed;
}

}  // namespace testsupport::SyncSessionChild
