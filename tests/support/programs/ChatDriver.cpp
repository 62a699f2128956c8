// One messaging instance for the end-to-end test and for trying two instances by hand: the
// kernel of the application on its own home folder (testsupport::ChatInstance), driven by
// commands on stdin and telling what happens on stdout, one line each.
//
//   chat_driver prepare HOME MOBILE UIN HOST PORT PICTURE_PORT
//       an activated account in HOME (password RelayMessagingServer::kPassword) whose
//       server settings point at HOST; the application itself can start on that home
//   chat_driver run HOME
//       the commands and lines of ChatInstance
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrDBObject.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "tests/support/ChatInstance.h"
#include "tests/support/RelayMessagingServer.h"

namespace {

void say(const std::string& line) {
    static std::mutex m;
    std::lock_guard g(m);
    std::cout << line << std::endl;
}

int prepare(char** argv) {
    auto& defaults = pf::UserDefaults::standard();
    for (const char* key : {"PlennServerHostFixed", "PlennServerHostWifi", "PlennServerHostUnicom"})
        defaults.set(key, std::string(argv[5]));
    defaults.set("PlennServerPort", std::atoi(argv[6]));
    defaults.set("PlennPictureServerPort", std::atoi(argv[7]));
    // No statistics leave a test home.
    defaults.set("StatisticsServerURL", std::string("http://127.0.0.1:1/"));
    defaults.set("App ActiveKey", 1);
    NvFileManager::initAppDir();
    ZrDataCenter::initData();
    const bool made = ZrDBObject::configDB()->createUserPwdMobile(argv[4], testsupport::RelayMessagingServer::kPassword,
                                                                 argv[3]);
    defaults.synchronize();
    return made ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if ((mode != "prepare" || argc != 8) && (mode != "run" || argc != 3)) {
        std::fprintf(stderr, "usage: chat_driver prepare HOME MOBILE UIN HOST PORT PICTURE_PORT | run HOME\n");
        return 2;
    }
    ::setenv("BREVIX_HOME", argv[2], 1);
    pf::RunLoop::main();
    if (mode == "prepare") return prepare(argv);

    auto driver = std::make_shared<testsupport::ChatInstance>(say);
    driver->start();
    std::thread reader([weak = std::weak_ptr<testsupport::ChatInstance>(driver)] {
        std::string line;
        while (std::getline(std::cin, line)) pf::RunLoop::main().post([weak, line] {
            if (auto d = weak.lock()) d->command(line);
        });
        pf::RunLoop::main().post([weak] {
            if (auto d = weak.lock()) d->done = true;
        });
    });
    while (!driver->done) pf::RunLoop::main().runUntil([&] { return driver->done; }, 1.0);
    ZrProtocolEngine::GetInstance().saveRecevieMsgToFile();
    reader.detach();
    driver.reset();
    pf::Singletons::reset();
    return 0;
}
