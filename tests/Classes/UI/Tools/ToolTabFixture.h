// The tools tab inside the main tab bar, on the manual clock, over the fixture address book,
// the real installed flags and statistics collector, and fakes for the messaging account,
// free-call users, plug-ins, push banners and the backup engine's local count.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrMessagingDirectory.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/Tools/ToolCell.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvTabViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/MessagingFakes.h"

namespace tooltab {

struct Account : ZrApplicationState {
    int activeState() const override { return active ? 1 : 0; }
    bool active = true;
};

// Resetting `own` gives an account without a mobile number.
struct Store : testsupport::FakeDataCenter {
    std::optional<std::string> mobile() const override { return own; }
    std::optional<std::string> own = "13800000001";
};

// A test fills `fresh` with the records it wants the tab to see; by default there are none.
struct FreshFreeCallUsers : SondeUserManager {
    std::vector<std::shared_ptr<VellABExpressRecord>> allFreshSondeRecords() const override { return fresh; }
    std::vector<std::shared_ptr<VellABExpressRecord>> fresh;
};

// A node that is switched on from the start, for tests that need a subscribed plug-in without
// tapping a switch.
struct Subscribed : NvPluginNode {
    Subscribed() { setPluginLocalStatus(true); }
};

// Refreshes and uploads are only counted, and nothing is sent. `unread` is independent of `list`,
// so a test can set 5 unread with no plug-in in the list.
struct Plugins : NvPluginManager {
    void refreshPluginList() override { ++refreshes; }
    void uploadLocation() override { ++uploads; }
    std::vector<std::shared_ptr<NvPluginNode>> getPluginList() const override { return list; }
    int getAllUnReadPluginCount() const override { return unread; }
    std::vector<std::shared_ptr<NvPluginNode>> list;
    int unread = 0;
    int refreshes = 0;
    int uploads = 0;
};

struct Banners : ZrPushbannarManager {
    // With no pictures this gives an empty array, not an empty optional.
    std::optional<pf::Array> checkToolBarTopHasPushbannar() override { return pictures; }
    bool closeToolBarTopPushBannarByFilePath(const std::string& path) override {
        // Closing only notes the path. `pictures` keeps the closed entry, so a test that wants it
        // gone must take it out itself.
        closed.push_back(path);
        return true;
    }
    pf::Array pictures;
    std::vector<std::string> closed;
};

// Counts how often the local total is asked for, without starting a real query.
struct Backup : VellOstrelEngine {
    void startQueryLocalTotalCount() override { ++localCounts; }
    int localCounts = 0;
};

// The application's delegate with the main tab bar; records the free calls asked for.
class TabsDelegate : public NvApplicationDelegate {
public:
    explicit TabsDelegate(std::shared_ptr<pf::ui::Window> window) : window_(std::move(window)) {}
    // Kept apart from the constructor because the delegate must be registered with the application
    // before the tab bar is made. Until this has run, tab() answers null.
    void build() {
        tab_ = std::make_shared<NvTabViewController>();
        // init is called once the object is owned by a shared pointer, not from its constructor.
        tab_->init();
    }
    std::shared_ptr<pf::ui::Window> window() const override { return window_; }
    std::shared_ptr<NvTabViewController> tab() const override { return tab_; }
    void setWindowKeyAndVisible() override {}
    void showVuziDuziViewControllerExpressRecord(const std::string& number,
                                                 const std::shared_ptr<VellABExpressRecord>&) override {
        // Only the number is kept; the record passed with it is dropped.
        freeCalls.push_back(number);
    }
    std::vector<std::string> freeCalls;

private:
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<NvTabViewController> tab_;
};

class ToolTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        ZrMessagingDirectory::install();
        pf::Singletons::install<ZrApplicationState>(account);
        pf::Singletons::install<ZrDataCenter>(store);
        pf::Singletons::install<SondeUserManager>(freeCallUsers);
        pf::Singletons::install<NvPluginManager>(plugins);
        pf::Singletons::install<ZrPushbannarManager>(banners);
        pf::Singletons::install<VellOstrelEngine>(backup);
        window = pf::ui::testing::makeScreen();
        // As after launch: the inbox does not ask for the name step.
        pf::UserDefaults::standard().set("HaveNickName", true);
    }
    // Undoes the startup made in start.
    void TearDown() override { VellABAddressBook::cleanup(); }

    // The address book model over the fixture, then the tab bar on the dialer.
    void start() {
        // The fixture is saved before the address book model starts on it, so contacts must be
        // added before this call. A failed save leaves only start, with `tools` still null.
        ASSERT_TRUE(fixture.save());
        VellABAddressBook::startup();
        app = std::make_shared<TabsDelegate>(window);
        // Screens made by build may ask the application for its delegate, so it is registered
        // first.
        pf::ui::Application::sharedApplication().setDelegate(app);
        app->build();
        window->setRootViewController(app->tab());
        pf::ui::testing::runUntilIdle();
        tools = app->tab()->toolController();
    }
    void showTools() {
        app->tab()->tapTabAtIndex(NvToolViewController::kToolsTab);
        // Half a second of manual time lets the switch of tabs finish.
        pf::ui::testing::advance(0.5);
    }
    std::shared_ptr<pf::ui::NavigationController> nav() const { return tools->navigationController(); }
    template <class T>
    std::shared_ptr<T> top() const {
        return std::dynamic_pointer_cast<T>(nav()->topViewController());
    }
    // Writes the flag straight into the defaults. Nothing here tells a table that is already
    // built.
    static void uninstall(const char* key) { pf::UserDefaults::standard().set(key, NvToolInstalledManager::kUninstallValue); }
    std::vector<std::string> titles() const {
        std::vector<std::string> all;
        // The sections are joined in order, so the result reads like the table from top to bottom.
        for (const auto& section : tools->titleGroupArray()) all.insert(all.end(), section.begin(), section.end());
        return all;
    }
    // The row's cell on screen, scrolled into view.
    std::shared_ptr<ToolCell> cell(const std::string& title) const {
        auto p = tools->getIndexPathByTitle(title);
        // A title the table does not list gives null, as for a tool that is not installed.
        if (!p) return nullptr;
        auto& table = *tools->tableView();
        // A table holds cells only for rows near the screen. A row further off is scrolled in
        // without animation and asked for again after the idle run.
        if (!table.cellForRowAtIndexPath(*p)) {
            table.scrollToRowAtIndexPathAtScrollPositionAnimated(*p, pf::ui::TableViewScrollPosition::Middle, false);
            pf::ui::testing::runUntilIdle();
        }
        return std::dynamic_pointer_cast<ToolCell>(table.cellForRowAtIndexPath(*p));
    }
    // The badge a row shows, 0 for none.
    int badge(const std::string& title) const {
        auto c = cell(title);
        // A missing row also gives 0, so a test that expects no badge should make sure the row is
        // there. The call may scroll the table.
        return c && !c->badgeView()->isHidden() ? c->badgeView()->badgeNum() : 0;
    }
    void tapRow(const std::string& title) {
        auto p = tools->getIndexPathByTitle(title);
        // The title is printed on failure, since an empty path alone would not tell which row was
        // missing.
        ASSERT_TRUE(p) << title;
        ASSERT_TRUE(pf::ui::testing::selectRow(*tools->tableView(), *p));
        pf::ui::testing::advance(0.5);
    }
    // How often the statistics collector counted the event today.
    static int counted(const std::string& event) {
        // Walks down from the "86400" group to the event and its "desc" number, and a missing
        // level gives 0. With {"86400": {event: {"desc": 3}}} the result is 3.
        const auto& all = ZrReportManager::GetInstance().reportDic();
        auto day = all.find("86400");
        if (day == all.end() || !day->second.isDict()) return 0;
        const pf::Value& entry = day->second.asDict()[event];
        return entry.isDict() ? int(entry.asDict()["desc"].toInt()) : 0;
    }

    testsupport::AddressBookFixture fixture;
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<FreshFreeCallUsers> freeCallUsers = std::make_shared<FreshFreeCallUsers>();
    std::shared_ptr<Plugins> plugins = std::make_shared<Plugins>();
    std::shared_ptr<Banners> banners = std::make_shared<Banners>();
    std::shared_ptr<Backup> backup = std::make_shared<Backup>();
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<TabsDelegate> app;
    std::shared_ptr<NvToolViewController> tools;
};

}  // namespace tooltab
