// What the settings screens' tests share: a window on the manual clock with the application's
// tab bar whose fourth tab holds the screen under test in a navigation stack, the session
// state, data centre and own card as the screens read them, and small helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/MessagingFakes.h"
#include "tests/support/TestEnvironment.h"

namespace settingtest {

namespace t = pf::ui::testing;

constexpr const char* kOwn = "13800138000";

struct Session : ZrApplicationState {
    int activeState() const override { return state; }
    int state = 1;
};

struct Store : testsupport::FakeDataCenter {
    std::optional<std::string> mobile() const override { return own; }
    std::optional<std::string> own = std::string(kOwn);
};

struct OwnContacts : testsupport::FakeContactManager {
    Card GetContactFullInfo(const std::string& number) override { return number == kOwn ? card : nullptr; }
    Card card;
};

class TabDelegate : public NvApplicationDelegate {
public:
    explicit TabDelegate(std::shared_ptr<pf::ui::Window> window) : window_(std::move(window)) {}
    std::shared_ptr<pf::ui::Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override {}
    void showVuziDuziViewControllerExpressRecord(const std::string&,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {}
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<NvTabViewController> tab_ = std::make_shared<NvTabViewController>();
};

// The alert on top, or null.
inline std::shared_ptr<pf::ui::AlertView> shownAlert() {
    t::runUntilIdle();
    for (auto& v : t::allViews())
        if (auto a = std::dynamic_pointer_cast<pf::ui::AlertView>(v); a && a->isVisible()) return a;
    return nullptr;
}

inline void settle() {
    t::runUntilIdle();
    t::advance(1);
    t::runUntilIdle();
}

// Saves the screen under the test's home, and a copy where BREVIX_SCREENSHOT_DIR says.
inline std::string screenshot(const std::string& name) {
    const std::string path = testsupport::homePath() + "/" + name;
    EXPECT_TRUE(t::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) t::saveScreenshot(std::string(keep) + "/" + name);
    return path;
}

class SettingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        installSession();
        pf::Singletons::install<ZrDataCenter>(store);
        pf::Singletons::install<ZrContactManager>(contacts);
        window = t::makeScreen();
        app = std::make_shared<TabDelegate>(window);
        pf::ui::Application::sharedApplication().setDelegate(app);
        window->setRootViewController(app->tab_);
    }
    // The session the screens read; the messaging tests put the real one in its place.
    virtual void installSession() { pf::Singletons::install<ZrApplicationState>(session); }

    // The screen as the fourth tab's root, shown.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> screen) {
        nav = NvNavigationController::withRootViewController(screen);
        app->tab_->setViewControllers({std::make_shared<pf::ui::ViewController>(), std::make_shared<pf::ui::ViewController>(),
                                       std::make_shared<pf::ui::ViewController>(), nav});
        app->tab_->setSelectedIndex(3);
        settle();
        return screen;
    }
    template <class T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(nav->topViewController());
    }
    void back() {
        nav->popViewControllerAnimated(false);
        settle();
    }

    std::shared_ptr<Session> session = std::make_shared<Session>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<OwnContacts> contacts = std::make_shared<OwnContacts>();
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<TabDelegate> app;
    std::shared_ptr<NvNavigationController> nav;
};

}  // namespace settingtest
