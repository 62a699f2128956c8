// The application's start, from the delegate's launch to the first frame drawn offscreen, on a
// home with 5,000 contacts and 1,000 conversations, beside the same path on an empty home. Each
// iteration launches the empty home right after the full one (SideBySide), so x_empty holds on a
// loaded machine; between launches the process drops every window, single instance and queued
// task, as a relaunch does. Goal: the full home's first frame <= 1 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "bench/FilledAddressBook.h"
#include "bench/SideBySide.h"
#include "bench/TempHome.h"

namespace {

constexpr int kContacts = 5000;
constexpr int kConversations = 1000;
constexpr int kMessagesEach = 10;
constexpr const char* kUin = "424242";

// Windows first, while the singletons their views call still stand; twice, since dropping
// single instances may queue more work.
void dropInstances() {
    VellABSystem::closeSystem();
    pf::ui::Window::closeAll();
    pf::RunLoop::main().reset();
    pf::Singletons::reset();
    pf::RunLoop::main().reset();
    pf::ui::Window::closeAll();
}

// Nothing the start reaches for leaves the machine.
void pointServersAtLoopback() {
    for (const char* url : {"CrashReportServer", "ContactMatchServerURL", "ConfigServerURL"})
        pf::Settings::set(url, "http://127.0.0.1:1");
    pf::Settings::set("StatisticsServerURL", "http://127.0.0.1:1/");
    for (const char* host : {"PlennServerHostFixed", "PlennServerHostTest", "PlennServerHostUnicom", "PlennServerHostWifi"})
        pf::Settings::set(host, "127.0.0.1");
    pf::Settings::set("PlennServerPort", 1);
    pf::Settings::set("AudioDevice", "virtual");
}

void fillConversations() {
    ZrDataCenter::initData();
    auto& center = ZrDataCenter::GetInstance();
    center.setUin(std::string(kUin));
    center.setMobile(std::string("13800138000"));
    center.localizeUser();
    auto& contacts = ZrContactManager::GetInstance();
    std::vector<std::shared_ptr<ZrMessageEntity>> all;
    for (int c = 0; c < kConversations; ++c) {
        const std::string peer = std::to_string(13900000000LL + c * 7LL);
        contacts.createNewDtoInDbWithNatureWithNickName(peer, nullptr, 0, "朋友" + std::to_string(c));
        for (int i = 0; i < kMessagesEach; ++i) {
            auto m = std::make_shared<ZrMessageEntity>();
            m->mobile = peer;
            m->svrid = 0x2345000000000000 + c * kMessagesEach + i;
            m->flag = i % 2 ? ZrMessageEntity::kFlagReceived : ZrMessageEntity::kFlagSent;
            m->state = 2;
            m->time = 1700000000.0 + c * 600 + i * 60;
            m->content = "晚上见，第" + std::to_string(i) + "条";
            all.push_back(std::move(m));
        }
    }
    if (!center.insertMessages(all)) std::abort();
}

// A home that has seen the guide; the full one with its contacts and conversations.
std::string makeHome(bool full) {
    const std::string root = benchsupport::makeTempHome(full ? "brevix-bench-start-full" : "brevix-bench-start-empty");
    if (full) {
        benchsupport::fillAddressBook(kContacts);
        fillConversations();
    }
    pf::UserDefaults::standard().set(BrevixAppDelegate::guideKey(), "userGuildUI");
    pf::UserDefaults::standard().synchronize();
    dropInstances();
    return root;
}

struct Homes {
    std::string full;
    std::string empty;
};

const Homes& homes() {
    static const Homes made = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        pf::RunLoop::main();  // this thread is the main thread
        pointServersAtLoopback();
        Homes h{makeHome(true), makeHome(false)};
        std::atexit([] {
            std::filesystem::remove_all(homes().full);
            std::filesystem::remove_all(homes().empty);
        });
        return h;
    }();
    return made;
}

// Launch to the first frame the render pass draws.
void launchToFirstFrame(const std::string& home) {
    pf::HomeFolder::setRoot(home);
    auto delegate = std::make_shared<BrevixAppDelegate>();
    auto& app = pf::ui::Application::sharedApplication();
    app.setDelegate(delegate);
    bool drawn = false;
    app.setRenderHandler([&](const std::shared_ptr<pf::gfx::Image>& screen) { drawn = drawn || screen; });
    if (!app.launchWithOptions() || !pf::RunLoop::main().runUntil([&] { return drawn; }, 60)) std::abort();
}

void FirstFrame(benchmark::State& state) {
    const Homes& h = homes();
    benchsupport::SideBySide sides("empty");
    for (auto _ : state) {
        sides.step(
            state, [&] { launchToFirstFrame(h.full); },
            [] {
                if (!gVellABAddressBook || gVellABAddressBook->totalRecords() != kContacts) std::abort();
                dropInstances();
            },
            [&] { launchToFirstFrame(h.empty); });
        dropInstances();
    }
    sides.report(state);
}

}  // namespace

BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5);
BENCHMARK_MAIN();
