// The detail screen's free-call button, its menu with the home-screen shortcut tool, and
// deleting from a screen that a home-screen shortcut opened.
#include <gtest/gtest.h>

#include "Classes/Kernel/Contacts/DesktopContactManager.h"
#include "Classes/UI/Contacts/NvPersonViewActionView.h"
#include "Classes/UI/Contacts/NvPersonViewController.h"
#include "Platform/Net/UrlOpener.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "tests/Classes/UI/Contacts/ContactScreensFixture.h"
#include "tests/support/ToolFakes.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// Drives the contact detail screen inside the full tab layout, either pushed onto the contacts tab
// or presented over it, and checks the sheets, the recorded free calls, the opened URLs and the
// state of the shortcut server. The fakes from SetUp are state shared between test and screen: a
// test changes `users->able` or `tools` midway and then reloads the screen or opens a new menu,
// since that is when the screen takes the change in.
class PersonShortcutTest : public ContactScreensTest {
protected:
    void SetUp() override {
        ContactScreensTest::SetUp();
        app = installMainTabs();
        users = installFreeCallUsers();
        tools = testsupport::ToolFakes::installTools();
        // Records each URL instead of opening it, and returns true so that the caller takes it as
        // opened. The lambda captures `this`, so TearDown has to replace it before the fixture
        // goes.
        pf::net::UrlOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        start();
        window->setRootViewController(app->tab());
        // contactsNav() takes whichever tab is selected, so the contacts tab has to be active
        // before push() or openFromShortcut() runs.
        app->tab()->setActiveTab(1);
        t::runUntilIdle();
    }
    void TearDown() override {
        // The manager is shared by the whole process. A server left running by one test would
        // break the next one that expects it to be down.
        DesktopContactManager::sharedManager().stopWebServer();
        pf::net::UrlOpener::setHandler({});
        ContactScreensTest::TearDown();
    }
    // Null when the selected tab's controller is not a navigation stack; the callers dereference
    // the result unchecked.
    std::shared_ptr<NavigationController> contactsNav() const {
        return std::dynamic_pointer_cast<NavigationController>(app->tab()->selectedViewController());
    }
    // The detail screen of the contact, pushed onto the contacts tab.
    std::shared_ptr<NvPersonViewController> push(const std::string& name) {
        auto person = NvPersonViewController::create();
        person->setExpressRecord(record(name));
        contactsNav()->pushViewControllerAnimated(person, false);
        t::runUntilIdle();
        return person;
    }
    // The detail screen of the contact as a home-screen shortcut opens it.
    std::shared_ptr<NvPersonViewController> openFromShortcut(const std::string& name) {
        auto person = NvPersonViewController::create();
        person->setExpressRecord(record(name));
        person->setIsLaunchFromDesktopShortcuts(true);
        // The screen gets a navigation stack of its own and lies over the tab's top screen, so the
        // stack below keeps its length until the delete changes it.
        contactsNav()->topViewController()->presentModalViewControllerAnimated(
            NvNavigationController::withRootViewController(person), false);
        t::runUntilIdle();
        return person;
    }
    // Titles in index order with the cancel button included, so one comparison covers entries,
    // order and count.
    static std::vector<std::string> sheetButtons(const ActionSheet& sheet) {
        std::vector<std::string> titles;
        for (int i = 0; i < sheet.numberOfButtons(); ++i) titles.push_back(sheet.buttonTitleAtIndex(i));
        return titles;
    }
    // The numbers in the order in which they were called; the record passed with each call is
    // checked separately through `freeCalls[i].second`.
    std::vector<std::string> calledNumbers() const {
        std::vector<std::string> numbers;
        for (auto& [number, record] : app->freeCalls) numbers.push_back(number);
        return numbers;
    }

    std::shared_ptr<MainTabsDelegate> app;
    std::shared_ptr<FreeCallUsers> users;
    std::shared_ptr<testsupport::FakeToolInstalledManager> tools;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(PersonShortcutTest, FreeCallButtonCallsTheOnlyNumberOrTheChosenOne) {
    // 李明's numbers read "+8613800138000" and "01062345678".
    auto person = push("李明");
    auto actions = t::findViewOfClass<NvPersonViewActionView>(person->personTableView().get());
    ASSERT_TRUE(actions);
    EXPECT_FALSE(actions->sondeButton()->isEnabled());
    t::tap(*actions->sondeButton());
    // The handler is called directly too. A disabled button swallows the tap, which would hide a
    // handler that does not check the numbers for itself.
    person->NvSondeButtonPressed();
    t::runUntilIdle();
    EXPECT_TRUE(app->freeCalls.empty());
    EXPECT_FALSE(t::findViewOfClass<ActionSheet>());

    // One of the contact's two numbers can be called now, so the tap has to call it without
    // asking.
    users->able = {"01062345678"};
    person->reloadDataAndRefleshView();
    t::runUntilIdle();
    // Looked up again, because the reload may have replaced the view found before.
    actions = t::findViewOfClass<NvPersonViewActionView>(person->personTableView().get());
    ASSERT_TRUE(actions && actions->sondeButton()->isEnabled());
    t::tap(*actions->sondeButton());
    t::runUntilIdle();
    EXPECT_FALSE(t::findViewOfClass<ActionSheet>());
    ASSERT_EQ(calledNumbers(), (std::vector<std::string>{"01062345678"}));
    EXPECT_EQ(app->freeCalls[0].second, person->expressRecord());

    // The first number is listed without its prefix while the card reads "+8613800138000". The two
    // still have to match, and both the sheet and the call keep the card's form.
    users->able = {"13800138000", "01062345678"};
    person->reloadDataAndRefleshView();
    person->NvSondeButtonPressed();
    t::runUntilIdle();
    auto sheet = t::findViewOfClass<ActionSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->tag(), NvPersonViewController::kSheetSonde);
    EXPECT_EQ(sheet->title(), "Sonde");
    EXPECT_EQ(sheetButtons(*sheet), (std::vector<std::string>{"+8613800138000", "01062345678", "取消"}));
    // The two numbers take indexes 0 and 1, which puts the cancel button at 2.
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    ASSERT_TRUE(t::answerAlert("取消"));
    // Still the one call from the step before: cancelling adds none.
    EXPECT_EQ(app->freeCalls.size(), 1u);

    person->NvSondeButtonPressed();
    ASSERT_TRUE(t::answerAlert("+8613800138000"));
    EXPECT_EQ(calledNumbers(), (std::vector<std::string>{"01062345678", "+8613800138000"}));
    EXPECT_EQ(app->freeCalls[1].second, person->expressRecord());
}

TEST_F(PersonShortcutTest, MenuOffersTheShortcutOnlyWithTheTool) {
    struct Case {
        bool installed;
        std::vector<std::string> buttons;
        // The index moves from 2 to 3 with the tool, because the shortcut entry is inserted ahead
        // of the delete entry.
        int destructive;
    };
    const Case cases[] = {
        {false, {"编辑联系人", "短信分享名片", "删除联系人", "取消"}, 2},
        {true, {"编辑联系人", "短信分享名片", "创建桌面大头贴", "删除联系人", "取消"}, 3},
    };
    auto person = push("李明");
    // The case without the tool comes first, before a full menu has had a chance to start the
    // server; the other way round its check for a stopped server could meet one still running.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        tools->setInstalled(NvToolInstalledManager::kDesktopContacts, c.installed);
        person->menuButtonPressed();
        t::runUntilIdle();
        auto sheet = t::findViewOfClass<ActionSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->tag(), NvPersonViewController::kSheetMenu);
        EXPECT_EQ(sheetButtons(*sheet), c.buttons);
        EXPECT_EQ(sheet->destructiveButtonIndex(), c.destructive);
        // The shortcut server is up as soon as the full menu shows.
        EXPECT_EQ(DesktopContactManager::sharedManager().isWebServerRuning(), c.installed);
        // The destructive entry leads to the delete confirmation in both layouts.
        ASSERT_TRUE(t::answerAlert("删除联系人"));
        t::runUntilIdle();
        sheet = t::findViewOfClass<ActionSheet>();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->tag(), NvPersonViewController::kSheetDelete);
        ASSERT_TRUE(t::answerAlert("取消"));
        // Cancelling the confirmation keeps the contact, which the second pass needs for its own
        // menu.
        EXPECT_TRUE(gVellABAddressBook->recordExistWithRecordID(person->expressRecord()->recordID()));
    }
}

TEST_F(PersonShortcutTest, ShortcutEntryOffersTheContactsPageAndLeavingStopsTheServer) {
    tools->setInstalled(NvToolInstalledManager::kDesktopContacts, true);
    auto person = push("李明");
    person->menuButtonPressed();
    ASSERT_TRUE(t::answerAlert("创建桌面大头贴"));
    auto& shortcuts = DesktopContactManager::sharedManager();
    // The choice reaches the manager as a record ID, and the page it builds from there is the one
    // URL handed to the opener.
    EXPECT_EQ(shortcuts.recordId(), person->expressRecord()->recordID());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], shortcuts.lastPageURL());
    EXPECT_TRUE(shortcuts.isWebServerRuning());

    // Choosing the entry leaves the server up, so the page just opened can still be served;
    // popping the detail screen is what stops it.
    contactsNav()->popViewControllerAnimated(false);
    t::runUntilIdle();
    EXPECT_FALSE(shortcuts.isWebServerRuning());
}

TEST_F(PersonShortcutTest, DeletingFromAShortcutPopsOnlyADetailScreenWhoseContactIsGone) {
    struct Case {
        const char* below;    // the contact shown on top of the contacts tab
        const char* deleted;  // the contact the shortcut opened
        bool popped;
    };
    // Deleting 李明 above 张伟 leaves root and 张伟, two controllers. Deleting 王芳 above her own detail
    // screen leaves the root alone, since that screen would show a contact that no longer exists.
    for (const Case c : {Case{"张伟", "李明", false}, Case{"王芳", "王芳", true}}) {
        SCOPED_TRACE(c.below);
        auto below = push(c.below);
        auto shortcut = openFromShortcut(c.deleted);
        ASSERT_TRUE(app->tab()->modalViewController());
        // Read while the contact still exists, for the lookup after the delete.
        const int32_t id = shortcut->expressRecord()->recordID();
        shortcut->comfiredRemoveRecord();
        // Gives the modal screen time to leave before the stack below is checked.
        t::advance(1);
        EXPECT_FALSE(gVellABAddressBook->recordExistWithRecordID(id));
        EXPECT_FALSE(shortcut->isLaunchFromDesktopShortcuts());
        EXPECT_FALSE(app->tab()->modalViewController());
        EXPECT_EQ(contactsNav()->topViewController() == below, !c.popped);
        EXPECT_EQ(contactsNav()->viewControllers().size(), c.popped ? 1u : 2u);
        // Each case counts from a stack holding the root alone. With 张伟 left on it, the second
        // case would end with two controllers instead of one.
        contactsNav()->popToRootViewControllerAnimated(false);
        t::runUntilIdle();
    }
}
