#pragma once
// What the login screens' tests share: the real engine against the loopback login and
// account servers, a window on the manual clock with a navigation stack, the own cached
// card, and helpers to type into fields, read the alert on top and wait for engine notices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/UI/Sync/VellOstrelSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelSyncViewController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/OstrelEngineRig.h"

namespace synctest {

namespace t = pf::ui::testing;

constexpr const char* kOwn = "13800138000";

class OwnCardManager : public ZrContactManager {
public:
    Card GetContactFullInfo(const std::string& number) override { return number == kOwn ? card : nullptr; }
    void reqSetUserInfoModifyHead(const Card& sent, bool modifyHead) override {
        uploads.push_back(sent);
        EXPECT_FALSE(modifyHead);
    }
    Card card;
    std::vector<Card> uploads;
};

class OwnAccount : public ZrDataCenter {
public:
    std::optional<std::string> mobile() const override { return std::string(kOwn); }
};

// The alert on top, or null.
inline std::shared_ptr<pf::ui::AlertView> shownAlert() {
    t::runUntilIdle();
    for (auto& v : t::allViews())
        if (auto a = std::dynamic_pointer_cast<pf::ui::AlertView>(v); a && a->isVisible()) return a;
    return nullptr;
}

inline std::string alertMessage() {
    auto alert = shownAlert();
    return alert ? alert->message() : std::string();
}

// Answers the alert on top with "确定"; its message, or "" when none showed.
inline std::string takeAlert(const std::string& button = "确定") {
    const std::string message = alertMessage();
    if (!message.empty()) {
        EXPECT_TRUE(t::answerAlert(button));
    }
    t::advance(1);
    return message;
}

// Taps the field and types, key by key.
inline void typeInto(pf::ui::TextField& field, const std::string& text) {
    t::tap(field);
    t::runUntilIdle();
    t::typeText(text);
    t::runUntilIdle();
}

inline void keep(const std::string& path, const std::string& name) {
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

class SyncLoginScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        VellOstrelEngine::defaultOstrelEngine().setOstrelEngineCallBackMode(2);
        contacts = std::make_shared<OwnCardManager>();
        pf::Singletons::install<ZrContactManager>(contacts);
        pf::Singletons::install<ZrDataCenter>(std::make_shared<OwnAccount>());
        window = t::makeScreen();
    }

    // A stack of the backup screen, optionally the settings screen, then `screen`.
    void showOnStack(const std::shared_ptr<pf::ui::ViewController>& screen, bool withSettings = true) {
        backup = std::make_shared<VellOstrelSyncViewController>();
        backup->setTitle("备份");
        nav = NvNavigationController::withRootViewController(backup);
        window->setRootViewController(nav);
        settle();
        if (withSettings) {
            settings = std::make_shared<VellOstrelSettingViewController>();
            settings->setTitle("设置");
            nav->pushViewControllerAnimated(settings, false);
            settle();
        }
        nav->pushViewControllerAnimated(screen, false);
        settle();
    }
    static void settle() {
        t::runUntilIdle();
        t::advance(1);
        t::runUntilIdle();
    }
    // Runs the loop until the engine tells `entry` (or 30 s), then lets the screens react. Each
    // wait moves on past what it found, so a notice that came early is still found once.
    bool waitFor(const std::string& entry) {
        size_t found = 0;
        const bool seen = ostreltest::RunUntil([&] {
            for (size_t i = cursor_; i < log.entries.size(); ++i)
                if (log.entries[i] == entry) {
                    found = i;
                    return true;
                }
            return false;
        });
        if (seen) cursor_ = found + 1;
        settle();
        return seen;
    }
    std::shared_ptr<pf::ui::ViewController> top() const { return nav->topViewController(); }

    ostreltest::ServerRig rig;
    ostreltest::NotificationLog log;
    std::shared_ptr<OwnCardManager> contacts;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvNavigationController> nav;
    std::shared_ptr<VellOstrelSyncViewController> backup;
    std::shared_ptr<VellOstrelSettingViewController> settings;

private:
    size_t cursor_ = 0;
};

}  // namespace synctest
