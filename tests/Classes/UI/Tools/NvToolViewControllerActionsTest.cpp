// The tools tab's rows opening their tools: preconditions, registration prompts, counted
// events, the kept inbox and news screens, the merge and shortcut tools, the backup offer
// after a merge, the upgrade offer and the banner header.
#include <cstdlib>
#include <filesystem>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/Jailbroken.h"
#include "Classes/Kernel/Contacts/DesktopContactManager.h"
#include "Classes/Kernel/Contacts/VellABExpressRecord.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"
#include "Classes/UI/Contacts/JGStyleMayBeKnowPersonTableViewController.h"
#include "Classes/UI/Contacts/NvBumpController.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsMergeController.h"
#include "Classes/UI/Contacts/NvPortraitImportController.h"
#include "Classes/UI/Dialup/NvCommonlyUsedPhoneController.h"
#include "Classes/UI/Dialup/NvIPdailSetViewControl.h"
#include "Classes/UI/Dialup/NvQueryAttributionController.h"
#include "Classes/UI/Register/NvRegisterViewController.h"
#include "Classes/UI/Sync/VellOstrelSyncViewController.h"
#include "Classes/UI/Tools/NvAdBannerCtrl.h"
#include "Classes/UI/Tools/NvDesktopUserGuideController.h"
#include "Classes/UI/Tools/NvPlugInNewsController.h"
#include "Classes/UI/Tools/NvPlugInNewsManageController.h"
#include "Classes/UI/Tools/NvRecentlyAddedPersonController.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/Tools/NvToolViewManageController.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Classes/UI/UIMessage/NvShareHelper.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Net/UrlOpener.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarButtonItem.h"
#include "tests/Classes/UI/Tools/ToolTabFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace tooltab;
namespace t = pf::ui::testing;

// The cast is dynamic, so a subclass of T matches as well and an empty pointer gives false. Each
// instantiation is a plain function, which lets the row table below store it as a function
// pointer.
template <class T>
bool is(const std::shared_ptr<pf::ui::ViewController>& screen) {
    return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

// Gives an empty pointer when no alert is found, so the tests use it both to read an alert and to
// check that none came up.
std::shared_ptr<pf::ui::AlertView> shownAlert() { return t::findViewOfClass<pf::ui::AlertView>(); }

// Adds one contact with a mobile number to the tools tab. The picker test later looks up the same
// number in the address book, so the two must stay equal.
class ToolActionsTest : public ToolTabTest {
protected:
    // The base set-up comes first. The contact and the browser handler are then in place before
    // start() and showTools(), so the tab never runs without them.
    void SetUp() override {
        ToolTabTest::SetUp();
        testsupport::PersonFields li;
        li.lastName = "李";
        li.firstName = "明";
        li.phones = {{"_$!<Mobile>!$_", "13912345678"}};
        fixture.addPerson(li);
        // The shortcut page goes to the system browser.
        pf::net::UrlOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        start();
        showTools();
    }
    // The browser handler captures this test object but is registered statically, so it has to go
    // before the object does. The web server belongs to a shared manager and is stopped here too,
    // for a test that ends before it returns to the tab.
    void TearDown() override {
        pf::net::UrlOpener::setHandler({});
        DesktopContactManager::sharedManager().stopWebServer();
        ToolTabTest::TearDown();
    }
    // Addresses handed to the system browser, in the order they were opened.
    std::vector<std::string> opened;
    // Running until idle lets the tab finish appearing again. The shortcut and merge tests depend
    // on that, because the server stops and the merge controller is dropped on the way back.
    void backToRoot() {
        nav()->popToRootViewControllerAnimated(false);
        t::runUntilIdle();
    }
};

// Every tap starts from the root and ends with a pop back to it, so the stack holds exactly two
// screens each time. No event name occurs twice in the table, which is why each count is 1
// whatever the order of the rows.
TEST_F(ToolActionsTest, EveryRowOpensItsToolAndCountsItsEvent) {
    struct Case {
        const char* title;
        // Points to an instantiation of is<T>, so the table can name a screen class per row.
        bool (*opened)(const std::shared_ptr<pf::ui::ViewController>&);
        const char* event;  // "" for none
        bool hidesTabBar;
    };
    const Case cases[] = {
        {"Plenn", is<JKTesvarViewController>, "", false},
        {"Sonde 免费电话", is<NvContactSelectController>, "", true},
        {"合并重复联系人", is<NvDuplicatedContactsMergeController>, "EMID_PhoneBook_Tool_Contact_Merge", true},
        {"导入联系人头像", is<NvPortraitImportController>, "EMID_PhoneBook_Enter_Import_Avatar_From_Tooltab", true},
        {"常用号码", is<NvCommonlyUsedPhoneController>, "EMID_PhoneBook_Tool_Phone_Query", true},
        {"IP拨号", is<NvIPdailSetViewControl>, "EMID_PhoneBook_IP_Call_Out", true},
        {"归属地查询", is<NvQueryAttributionController>, "EMID_PhoneBook_Tool_Phone_Location_Query", true},
        {"最近添加联系人", is<NvRecentlyAddedPersonController>, "EMID_PhoneBook_Tool_Recent_Addcontact", true},
        {"通讯备份", is<VellOstrelSyncViewController>, "EMID_PhoneBook_Communication_Backup", true},
        {"交换名片", is<NvBumpController>, "", true},
        {"添加通讯录好友", is<JGStyleMayBeKnowPersonTableViewController>, "EMID_PhoneBook_Tool_Find_Friends", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        tapRow(c.title);
        EXPECT_FALSE(shownAlert());
        // Fatal on purpose: the lines after it read the top screen, and a wrong one would make
        // every later row misleading.
        ASSERT_TRUE(c.opened(nav()->topViewController()));
        EXPECT_EQ(nav()->viewControllers().size(), 2u);
        EXPECT_EQ(nav()->topViewController()->hidesBottomBarWhenPushed(), c.hidesTabBar);
        // An empty string starts with its terminator, so a row without an event skips the count
        // check.
        if (*c.event) {
            EXPECT_EQ(counted(c.event), 1);
        }
        backToRoot();
    }
    // The root must be the very controller the test began with, not a new one of the same class.
    EXPECT_EQ(top<NvToolViewController>(), tools);
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
}

// One picker class serves two rows. Calling the tab's delegate methods directly stands in for
// choosing a contact: a chosen number leads to a free call, a chosen record to the shortcut page.
TEST_F(ToolActionsTest, PickersCarryTheirTitlesAndAnswerTheTab) {
    tapRow("Sonde 免费电话");
    auto picker = top<NvContactSelectController>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "Sonde 免费电话");
    tools->contactControllerDidSelectMobile(*picker, "13912345678");
    EXPECT_EQ(app->freeCalls, (std::vector<std::string>{"13912345678"}));
    backToRoot();

    // Writes what a first visit leaves behind, so the guide stays away and the picker can be
    // checked alone.
    pf::UserDefaults::standard().set(NvToolViewController::kDesktopGuideKey, "NO");
    tapRow("创建桌面大头贴");
    picker = top<NvContactSelectController>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "创建桌面大头贴");
    EXPECT_TRUE(picker->hidesBottomBarWhenPushed());
    EXPECT_EQ(counted("EMID_PhoneBook_Add_Contactdesktop"), 1);
    // The server already runs while the picker is open, before any contact has been chosen.
    EXPECT_TRUE(DesktopContactManager::sharedManager().isWebServerRuning());
    EXPECT_FALSE(tools->desktopGuide()) << "the guide was shown before";
    auto record = gVellABAddressBook->expressRecordWithPhoneNumber("13912345678");
    ASSERT_TRUE(record);
    // Choosing a record gives its ID to the shared manager and opens one page, which the handler
    // from SetUp records instead of a real browser.
    tools->contactControllerDidSelectRecord(*picker, record);
    EXPECT_EQ(DesktopContactManager::sharedManager().recordId(), record->recordID());
    EXPECT_EQ(opened.size(), 1u);
    // Back on the tab the server stops.
    backToRoot();
    EXPECT_FALSE(DesktopContactManager::sharedManager().isWebServerRuning());
}

// With the key absent the guide appears. The key is already "NO" while the guide is still open, so
// showing it is what counts as the visit, not closing it.
TEST_F(ToolActionsTest, TheFirstShortcutVisitShowsTheGuideOverTheWindow) {
    ASSERT_FALSE(pf::UserDefaults::standard().contains(NvToolViewController::kDesktopGuideKey));
    tapRow("创建桌面大头贴");
    EXPECT_TRUE(top<NvContactSelectController>());
    auto guide = tools->desktopGuide();
    ASSERT_TRUE(guide);
    // The guide hangs on the key window itself and not inside the picker's view, so it lies over
    // the bars as well.
    EXPECT_EQ(guide->view()->superview(), pf::ui::Window::keyWindow());
    EXPECT_EQ(pf::UserDefaults::standard().string(NvToolViewController::kDesktopGuideKey), "NO");
    // The local pointer keeps the guide alive after the tab lets go of it, so its view can still
    // be asked for a superview once the closing time has passed.
    guide->didCloseGuideButtonClick();
    t::advance(0.6);
    EXPECT_FALSE(tools->desktopGuide());
    EXPECT_FALSE(guide->view()->superview());
}

// Two ways of being unregistered are tried: first an inactive account with a store that cannot be
// used, then a working account whose own number is too short.
TEST_F(ToolActionsTest, RowsThatNeedMessagingOfferRegistration) {
    struct Case {
        const char* title;
        // Also decides the expected second button: 213 goes with "现在设置" and 116 with "现在注册".
        int tag;
        const char* message;
        const char* event;  // counted in both cases, or ""
    };
    const Case cases[] = {
        {"Plenn", 213, "请注册通讯录后，再进行Plenn会话", ""},
        {"Sonde 免费电话", 213, "请注册通讯录后，再进行 Sonde 免费电话", ""},
        {"生活订阅", 213, "请注册通讯录后，再进行生活订阅", ""},
        {"导入联系人头像", 213, "请注册通讯录后，再导入联系人头像", "EMID_PhoneBook_Enter_Import_Avatar_From_Tooltab"},
        {"交换名片", 116, "请注册通讯录后，再进行名片交换", ""},
        {"添加通讯录好友", 116, "请注册通讯录后，再添加好友 ", "EMID_PhoneBook_Tool_Find_Friends"},
    };
    account->active = false;
    store->canUse = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        tapRow(c.title);
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "以后再说");
        EXPECT_EQ(alert->buttonTitleAtIndex(1), c.tag == 213 ? "现在设置" : "现在注册");
        // Checked before the alert is answered: for these rows the tap itself is counted, even
        // though the tool does not open.
        if (*c.event) {
            EXPECT_EQ(counted(c.event), 1);
        }
        // Declining must leave neither a pushed nor a modal screen, and the next row in the loop
        // needs the root on top to be tapped.
        ASSERT_TRUE(t::answerAlert("以后再说"));
        t::runUntilIdle();
        EXPECT_EQ(nav()->viewControllers().size(), 1u);
        EXPECT_FALSE(app->tab()->modalViewController());
    }
    EXPECT_EQ(counted("EMID_PhoneBook_Tool_Subscribe"), 0) << "counted only when opened";
    // A number of two characters is no registration either.
    account->active = true;
    // With the account active and the store usable again, the short number is the one thing left
    // that can bring up the prompt.
    store->canUse = true;
    store->own = "13";
    tapRow("Plenn");
    ASSERT_TRUE(shownAlert());
    ASSERT_TRUE(t::answerAlert("现在设置"));
    t::advance(1);
    // Registration comes up modally over the whole tab bar controller, inside a navigation
    // controller of its own, hence the two casts.
    auto modal = std::dynamic_pointer_cast<pf::ui::NavigationController>(app->tab()->modalViewController());
    ASSERT_TRUE(modal);
    auto registration = std::dynamic_pointer_cast<NvRegisterViewController>(modal->topViewController());
    ASSERT_TRUE(registration);
    // Reports success the way the registration screen would through its delegate. The tab is then
    // expected to dismiss the modal, and the second that follows leaves time for it.
    registration->delegate()->registerFinished();
    t::advance(1);
    EXPECT_FALSE(app->tab()->modalViewController());
}

// Cancelling stores nothing, so the second tap asks again. Accepting writes "NO" under the tip
// key, and from then on the row opens the news directly.
TEST_F(ToolActionsTest, SubscriptionsPromptUntilAcceptedOnce) {
    tapRow("生活订阅");
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 217);
    EXPECT_EQ(alert->title(), "生活订阅");
    EXPECT_EQ(alert->message(), "你尚未订阅任何内容，请先进行订阅操作");
    ASSERT_TRUE(t::answerAlert("取消"));
    t::runUntilIdle();
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
    tapRow("生活订阅");
    ASSERT_TRUE(t::answerAlert("好的"));
    t::advance(1);
    EXPECT_EQ(pf::UserDefaults::standard().string(NvToolViewController::kPluginTipKey), "NO");
    // Accepting pushes two screens, the news and above it the management page, so going back from
    // management lands on the news.
    ASSERT_EQ(nav()->viewControllers().size(), 3u);
    EXPECT_TRUE(is<NvPlugInNewsController>(nav()->viewControllers()[1]));
    EXPECT_TRUE(is<NvPlugInNewsManageController>(nav()->viewControllers()[2]));
    // One refused and one accepted tap have brought the count to 2 by this point.
    EXPECT_EQ(counted("EMID_PhoneBook_Tool_Subscribe"), 2);
    backToRoot();
    tapRow("生活订阅");
    EXPECT_FALSE(shownAlert());
    EXPECT_TRUE(top<NvPlugInNewsController>());
    backToRoot();
    // A subscribed plug-in skips the prompt too.
    pf::UserDefaults::standard().remove(NvToolViewController::kPluginTipKey);
    // The stored answer was removed just before, so only this list can suppress the prompt. The
    // subscribed plug-in comes second, which shows that one anywhere in the list is enough and
    // that an unsubscribed one ahead of it does not matter.
    plugins->list = {std::make_shared<NvPluginNode>(), std::make_shared<Subscribed>()};
    auto news = tools->showPlugInfoMessageList(false);
    t::runUntilIdle();
    ASSERT_TRUE(news);
    EXPECT_EQ(top<NvPlugInNewsController>(), news);
}

// The tab keeps a single inbox and hands out the same object on every call, so the checks compare
// pointers and not just classes. The three cases are inbox on top, inbox covered by other screens,
// and inbox not in the stack.
TEST_F(ToolActionsTest, KeptScreensComeToTheTop) {
    auto inbox = tools->showPlennMessageList(false);
    t::runUntilIdle();
    ASSERT_EQ(top<JKTesvarViewController>(), inbox);
    // Already on top, and then from above: popped back to.
    EXPECT_EQ(tools->showPlennMessageList(false), inbox);
    EXPECT_EQ(nav()->viewControllers().size(), 2u);
    nav()->pushViewControllerAnimated(std::make_shared<NvCommonController>(), false);
    nav()->pushViewControllerAnimated(std::make_shared<NvCommonController>(), false);
    t::runUntilIdle();
    // The stack is now root, inbox and two more, four in all. Popping back to the inbox leaves
    // two, where pushing it again would not.
    EXPECT_EQ(tools->showPlennMessageList(false), inbox);
    t::runUntilIdle();
    EXPECT_EQ(top<JKTesvarViewController>(), inbox);
    EXPECT_EQ(nav()->viewControllers().size(), 2u);
    // Not in the stack: pop to the root and push it.
    backToRoot();
    // Here the stack is root and another screen. A plain push would make three, so a size of two
    // shows that the other screen was popped first.
    nav()->pushViewControllerAnimated(std::make_shared<NvCommonController>(), false);
    t::runUntilIdle();
    tools->showPlennMessageList(false);
    t::runUntilIdle();
    EXPECT_EQ(nav()->viewControllers().size(), 2u);
    EXPECT_EQ(top<JKTesvarViewController>(), inbox);
    // The contact picker's sessions come from the same inbox.
    EXPECT_EQ(tools->getPlennMessageListObject(), inbox);
}

TEST_F(ToolActionsTest, TheOtherScreensAndTheManagementButton) {
    tapRow("精选短信");
    // The helper exists as soon as the row is tapped, while its screen needs the half second below
    // to arrive.
    ASSERT_TRUE(tools->shareHelper());
    EXPECT_EQ(tools->shareHelper()->shareType(), 5);
    EXPECT_EQ(tools->shareHelper()->circleId(), -1);
    EXPECT_EQ(tools->shareHelper()->fromController(), tools);
    t::advance(0.5);
    // Held weakly so that the test does not keep the screen alive itself. After the pop it must be
    // gone, which shows that neither the tab nor the helper still owns it.
    std::weak_ptr<NvShareMessageViewController> templates = top<NvShareMessageViewController>();
    EXPECT_FALSE(templates.expired());  // the templates, to share from
    backToRoot();
    t::advance(0.5);
    EXPECT_TRUE(templates.expired());
    // Keeping the first helper alive makes the comparison sound: a freed one could have its
    // address reused by the second and look equal.
    auto first = tools->shareHelper();
    tapRow("精选短信");
    EXPECT_NE(tools->shareHelper(), first);
    t::advance(0.5);
    backToRoot();

    // The button is built around a custom view, so both the label search and the tap go to that
    // view.
    auto manage = tools->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(manage && manage->customView());
    EXPECT_TRUE(t::findViewByText("管理", manage->customView().get()));
    t::tap(*manage->customView());
    t::advance(0.5);
    EXPECT_TRUE(top<NvToolViewManageController>());
    backToRoot();

    tapRow("添加通讯录好友");
    auto friends = top<JGStyleMayBeKnowPersonTableViewController>();
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->freshStrangerArray(), tools->freshStrangerArray()) << "the same list, not a copy";
}

// The address book's external callback is switched off while the merge screen is open and comes
// back when the tab appears. The opening assertion matters, since a flag that was off from the
// start would make the later checks meaningless.
TEST_F(ToolActionsTest, TheMergeToolPausesTheModelUntilTheTabShowsAgain) {
    ASSERT_TRUE(gVellABAddressBook->abExternalCallBackEnabled());
    tapRow("合并重复联系人");
    EXPECT_TRUE(tools->mergeController());
    EXPECT_FALSE(gVellABAddressBook->abExternalCallBackEnabled());
    backToRoot();
    EXPECT_FALSE(tools->mergeController());
    EXPECT_TRUE(gVellABAddressBook->abExternalCallBackEnabled());
}

TEST_F(ToolActionsTest, AfterAMergeTheTabOffersABackup) {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Posting the notification stands in for a finished merge, so no duplicates have to be set up.
    center.postNotification("reqBackupContactsAfterMergeOperation");
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 98);
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->message(), "合并掉重复名片后，你的联系人列表有所变化，建议你立刻进行备份");
    // Counted when the offer is made, before the user has answered it.
    EXPECT_EQ(counted("EMID_PhoneBook_Tool_Contact_Merge_Success"), 1);
    ASSERT_TRUE(t::answerAlert("稍后吧"));
    t::runUntilIdle();
    EXPECT_EQ(nav()->viewControllers().size(), 1u);
    // An extra screen shows that accepting clears the stack first: root and sync make two, while a
    // push on top of this screen would make three.
    nav()->pushViewControllerAnimated(std::make_shared<NvCommonController>(), false);
    center.postNotification("reqBackupContactsAfterMergeOperation");
    ASSERT_TRUE(t::answerAlert("备份一下"));
    t::advance(1);
    ASSERT_EQ(nav()->viewControllers().size(), 2u);
    EXPECT_TRUE(top<VellOstrelSyncViewController>());
    // Without the backup tool, nothing.
    uninstall(NvToolInstalledManager::kBackupContacts);
    center.postNotification("reqBackupContactsAfterMergeOperation");
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(counted("EMID_PhoneBook_Tool_Contact_Merge_Success"), 2);
}

// A directory tree below the test's home plays the part of a jailbroken file system. The tab is
// left and shown again after the root is set, so that its rows are built with the new answer.
TEST_F(ToolActionsTest, TheUpgradeRowOnAJailbrokenPhoneOpensTheEditionPage) {
    const std::string root = testsupport::homePath() + "/root";
    std::filesystem::create_directories(root + "/private/var/lib/apt");
    Jailbroken::setCheckedRoot(root);
    // Hides the fixture's member of the same name: this list takes the cydia addresses, the other
    // one those sent to the system browser.
    std::vector<std::string> opened;
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("cydia", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    app->tab()->tapTabAtIndex(0);
    showTools();
    tapRow("升级至完整版");
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 140);
    EXPECT_EQ(alert->title(), "免费升级至更强大的Brevix");
    ASSERT_TRUE(t::answerAlert("现在升级"));
    ASSERT_EQ(opened.size(), 1u);
    // The package name is read from the settings, so the test follows the configuration instead of
    // repeating it.
    EXPECT_EQ(opened[0], "cydia://package/" + pf::Settings::string("JailbreakEditionPackage"));
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("cydia", {});
}

// ---- the banner header ----

const pf::gfx::Color kBannerColour(0.94, 0.63, 0.19, 1);  // 0xF0A030

// Offers two banner pictures to the tab. They are written to disk and listed before start(), so
// the strip is there when the tab first shows.
class ToolBannerTest : public ToolTabTest {
protected:
    void SetUp() override {
        ToolTabTest::SetUp();
        // Each picture is a single flat colour. The first one's colour is what the screenshot test
        // counts, so changing it means changing the value searched for there.
        for (int i = 0; i < 2; ++i) {
            const std::string path = testsupport::homePath() + "/banner" + std::to_string(i) + ".png";
            pf::gfx::ImageContext::begin(pf::gfx::Size{320, 51}, true, 1);
            pf::gfx::Context::current()->setFillColor(i == 0 ? kBannerColour : pf::gfx::Color(0.2, 0.6, 0.3, 1));
            pf::gfx::Context::current()->fillRect(pf::gfx::Rect(0, 0, 320, 51));
            const auto png = pf::gfx::ImageContext::currentImage()->pngData();
            pf::gfx::ImageContext::end();
            ASSERT_TRUE(pf::Files::writeAtomically(path, png));
            banners->pictures.push_back(pf::Dict{{"kPicLocalPath", path}, {"kBanarID", "b" + std::to_string(i)},
                                                 {"kBanarName", "横幅" + std::to_string(i)}, {"kBanarSeqID", "1"},
                                                 {"kPicLinkUrl", "http://127.0.0.1:1/page"}});
        }
        start();
        showTools();
    }
    // Empty when the table has no header or one of another class, so it answers both whether the
    // strip stands and which one it is.
    std::shared_ptr<NvAdBannerCtrl> header() const {
        return std::dynamic_pointer_cast<NvAdBannerCtrl>(tools->tableView()->tableHeaderView());
    }
};

TEST_F(ToolBannerTest, TheStripStandsAboveTheListWhilePicturesAreOffered) {
    auto strip = header();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip, tools->adBanner());
    EXPECT_EQ(strip->frame().size, (pf::gfx::Size{320, 51}));
    EXPECT_EQ(strip->adCount(), 2u);
    // Paused while the tab is hidden: the pictures do not move on.
    app->tab()->tapTabAtIndex(0);
    // Read after the tab is hidden, so a move made before that cannot upset the comparison.
    const int shown = strip->curDisplayAdIndex();
    t::advance(25);
    EXPECT_EQ(strip->curDisplayAdIndex(), shown);
    showTools();
    // There are two pictures, so the index differs only after an odd number of moves; two moves
    // would lead back to the same picture.
    t::advance(11);
    EXPECT_NE(strip->curDisplayAdIndex(), shown);
    // No pictures on the manager's next notice: the header goes after half a second.
    banners->pictures.clear();
    tools->NotifyRefreshToolBarBannarInfo();
    // Looks at 0.4 and then at 0.6 seconds after the notice, one check on each side of the delay.
    t::advance(0.4);
    EXPECT_TRUE(header());
    t::advance(0.2);
    EXPECT_FALSE(header());
    EXPECT_FALSE(tools->adBanner());
}

// The second argument decides: 1 keeps the strip and 0 removes it. The path is just passed on to
// the manager, and "second", which names none of the offered pictures, still removes the strip.
TEST_F(ToolBannerTest, ClosingTellsTheManagerAndTheLastCloseRemovesTheStrip) {
    auto strip = header();
    ASSERT_TRUE(strip);
    const std::string first = banners->pictures[0].asDict()["kPicLocalPath"].asString();
    tools->didCloseBtnClickPicCount(first, 1);
    EXPECT_EQ(banners->closed, (std::vector<std::string>{first}));
    EXPECT_TRUE(header());
    tools->didCloseBtnClickPicCount("second", 0);
    EXPECT_EQ(banners->closed.size(), 2u);
    EXPECT_FALSE(header());
}

TEST_F(ToolBannerTest, ALinkOpensTheBrowserAndItsResultReachesTheStripLater) {
    tools->didClickPicLinkUrlBannarName(std::string("http://127.0.0.1:1/page"), "横幅0");
    t::advance(0.5);
    auto browser = top<WebModelController>();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "横幅0");
    EXPECT_EQ(browser->webURL(), "http://127.0.0.1:1/page");
    EXPECT_EQ(browser->webdelegate(), tools);
    // Without an address nothing may be pushed, so the earlier browser must still be the top
    // screen, the same object as before.
    tools->didClickPicLinkUrlBannarName(std::nullopt, "横幅1");
    t::advance(0.5);
    EXPECT_EQ(top<WebModelController>(), browser) << "a link that needs a login opens nothing";
    // The browser's own load of the refused address ends at a moment of its own; keep its
    // result out of the count below, and let one that already came in be reported first.
    browser->setWebdelegate({});
    // Longer than the half second by which a result is delayed, so a report already under way has
    // landed before the count is taken.
    t::advance(1.0);

    // The page's result is reported by the strip half a second later.
    auto pageResults = [] {
        // Counts the keys ending in "|3" below entry "0", and gives 0 when that entry is missing
        // or is no dictionary. It counts keys and not their values, so a result shows up here only
        // by adding a key.
        int n = 0;
        const auto& all = ZrReportManager::GetInstance().reportDic();
        if (auto actions = all.find("0"); actions != all.end() && actions->second.isDict())
            for (const auto& [key, value] : actions->second.asDict()) n += key.ends_with("|3") ? 1 : 0;
        return n;
    };
    const int before = pageResults();
    tools->notifyWebViewLoadResulte(true);
    t::advance(0.4);
    EXPECT_EQ(pageResults(), before);
    t::advance(0.2);
    EXPECT_EQ(pageResults(), before + 1);
}

}  // namespace

namespace {

// Brings the tab into a state with every kind of mark on it, then checks the drawn picture as well
// as the badge values, because a badge can hold the right number and still not be painted.
TEST_F(ToolBannerTest, PictureOfTheTabWithBadgesAMarkAndTheBanner) {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Three messages from the same number must give a badge of 3, so messages are counted and not
    // senders.
    for (int i = 0; i < 3; ++i) {
        auto message = testsupport::MessagingFakes::conversation("13912345678", "hi");
        message->flag = 101;
        center.postNotification("kMessageList_NewMessage", pf::Value(message));
    }
    auto statics = std::make_shared<VellOstrelEngineSyncStatics>();
    // Chosen above 99 to show that the backup badge gives the number in full.
    statics->clientAdd = 150;
    center.postNotification(kNotificationOstrelEngineQueryUtilLocalResult, {},
                            {{kNotificationOstrelEngineStatiesKey, pf::Value(statics)}});
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/tools-tab.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    // An optional copy for looking at by eye. Its result is not checked, so a folder that cannot
    // be written does not fail the test.
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) t::saveScreenshot(std::string(keep) + "/tools-tab.png");
    // A file that cannot be read becomes empty data, which is left for the assertion below to
    // catch.
    auto shot = pf::gfx::Image::imageWithData(pf::Files::read(path).value_or(pf::Data{}), 2);  // at the screen's scale
    ASSERT_TRUE(shot);
    // The banner under the bars, the messaging badge's red and the orange mark.
    EXPECT_GT(testsupport::pixelsNear(*shot, {20, 70, 280, 40}, 0xF0A030), 9000);
    // Areas are given in points and counted in pixels: 16 by 16 points at scale 2 are 1024 pixels,
    // of which more than 300 must be red. The rest leaves room for the digit and the rounded edge.
    EXPECT_GT(testsupport::pixelsNear(*shot, {254, 138, 16, 16}, 0xE0302C), 300);
    EXPECT_GT(testsupport::pixelsNear(*shot, {250, 226, 30, 14}, 0xE0602C), 300);
    EXPECT_EQ(badge("Plenn"), 3);
    EXPECT_EQ(badge("通讯备份"), 150);
    EXPECT_FALSE(cell("生活订阅")->toolsNewFunctionBadgeView()->isHidden());
    // Outside a section's rounded corners the page's background shows, as it does beside the section.
    auto at = [&](pf::gfx::Point p) { return shot->pixelARGB(int(p.x * 2), int(p.y * 2)); };
    auto distance = [](uint32_t a, uint32_t b) {
        // Adds up the differences of the three colour channels and leaves alpha out. For example,
        // 0xF0A030 against 0xF0A034 gives 4.
        int d = 0;
        for (int k = 0; k < 24; k += 8) d += std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF));
        return d;
    };
    for (const char* title : {"Plenn", "精选短信", "通讯备份"}) {
        auto c = cell(title);
        // The sample points lie 1.5 points in from the edges: still within the cell, but close
        // enough to the corner to fall outside the rounding.
        const double bottom = c->bounds().height() - 1.5;
        for (pf::gfx::Point corner : {pf::gfx::Point{1.5, 1.5}, pf::gfx::Point{c->bounds().width() - 1.5, 1.5},
                                      pf::gfx::Point{1.5, bottom}, pf::gfx::Point{c->bounds().width() - 1.5, bottom}}) {
            const auto inside = c->convertPointToView(corner, nullptr);
            // Skips the corners that are not rounded. "Plenn" is checked at its top corners,
            // "精选短信" at its bottom ones and "通讯备份" at all four.
            if (title == std::string("Plenn") ? corner.y > 2 : title == std::string("精选短信") && corner.y < 2) continue;
            // The comparison point lies at the same height, 3 points from the nearer edge of the
            // 320-point screen, so a background that changes from top to bottom does not count as
            // a difference.
            const uint32_t beside = at({inside.x < 160 ? 3.0 : 317.0, inside.y});
            EXPECT_LT(distance(at(inside), beside), 12) << title << " at " << corner.x << "," << corner.y;
        }
    }
}

}  // namespace

namespace {

// The screen is pushed in another tab's stack with the return to the tools requested beforehand.
// Its back button must then do two things: pop the screen from that stack and select the tools
// tab, index 2.
TEST_F(ToolActionsTest, AToolScreenElsewhereReturnsToTheToolsTab) {
    app->tab()->tapTabAtIndex(1);
    auto contacts = std::dynamic_pointer_cast<pf::ui::NavigationController>(app->tab()->selectedViewController());
    ASSERT_TRUE(contacts);
    auto screen = NvRecentlyAddedPersonController::create();
    EXPECT_FALSE(screen->bBackToToolTabView());
    // Set before the push, because the label check below is about the button surviving the
    // screen's appearance.
    screen->setBackToToolTabView();
    contacts->pushViewControllerAnimated(screen, false);
    t::runUntilIdle();
    auto back = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && back->customView());
    EXPECT_TRUE(t::findViewByText("工具", back->customView().get())) << "kept when the screen appears";
    t::tap(*back->customView());
    t::advance(1);
    EXPECT_EQ(contacts->viewControllers().size(), 1u);
    EXPECT_EQ(app->tab()->selectedIndex(), 2);
}

}  // namespace
