// The tools tab's list: sections from the installed flags, cells and their identifiers,
// badges and their refreshes, the new-function marks, the dot on the tab and the plug-in list
// refresh.
#include <filesystem>
#include <fstream>

#include "Classes/Common/Util/NvTools/Jailbroken.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"
#include "Platform/Core/NotificationCenter.h"
#include "tests/Classes/UI/Tools/ToolTabFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace tooltab;
namespace t = pf::ui::testing;
using Sections = std::vector<std::vector<std::string>>;

// Titles in the order the table must show them, compared by equality, so both the order inside a
// section and the section order matter. It is the layout when no optional flag is stored: 4 + 1 +
// 7 + 2 = 14 rows. Other tests lean on these positions, such as the backup row standing alone in
// section 1.
const Sections kAllTools = {
    {"Plenn", "Sonde 免费电话", "生活订阅", "精选短信"},
    {"通讯备份"},
    {"合并重复联系人", "创建桌面大头贴", "导入联系人头像", "常用号码", "IP拨号", "归属地查询", "最近添加联系人"},
    {"交换名片", "添加通讯录好友"},
};

// The flags that can take a row away, one for each of the 14 titles except "Plenn" and "Sonde
// 免费电话". The section test clears this list before each case, so a new optional tool has to be
// added here or its flag would leak from one case into the next.
const char* const kOptionalKeys[] = {
    NvToolInstalledManager::kShareSMS,          NvToolInstalledManager::kMergeDuplicatedContacts,
    NvToolInstalledManager::kDesktopContacts,   NvToolInstalledManager::kCommonlyUsedPhone,
    NvToolInstalledManager::kIPDial,            NvToolInstalledManager::kQueryAttribution,
    NvToolInstalledManager::kRecentlyAddedPerson, NvToolInstalledManager::kBackupContacts,
    NvToolInstalledManager::kExchangeContactsCard, NvToolInstalledManager::kAddContactsFriends,
    NvToolInstalledManager::kImpHdImg,          NvToolInstalledManager::kPlugInfo,
};

// A jailbroken phone, with or without the edition, under the test's own root.
void jailbreak(bool withEdition) {
    const std::string root = testsupport::homePath() + "/root";
    std::filesystem::create_directories(root + "/Applications/Cydia.app");
    // The NvServer file is what tells the edition apart. Nothing deletes it again, so within one
    // test a phone without the edition must be set up before one with it, as the case table does.
    if (withEdition) {
        std::filesystem::create_directories(root + "/usr/libexec");
        std::ofstream(root + "/usr/libexec/NvServer") << "x";
    }
    Jailbroken::setCheckedRoot(root);
}

// Flag 101 with state 1 is what the tab counts as received and unread. Callers change one of the
// two to get a message that must not count: state 0 for a read one, flag 111 for a sent one.
std::shared_ptr<ZrMessageEntity> received(int state = 1) {
    auto message = testsupport::MessagingFakes::conversation("13912345678", "hi");
    message->flag = 101;
    message->state = state;
    return message;
}

TEST_F(ToolTabTest, SectionsFollowTheInstalledFlags) {
    struct Case {
        const char* name;
        std::vector<const char*> removed;
        int jailbroken;  // 0 no, 1 without the edition, 2 with it
        Sections sections;
    };
    // The upgrade row forms a section of its own at the end, and it is expected only on a
    // jailbroken phone without the edition.
    Sections upgrade = kAllTools;
    upgrade.push_back({"升级至完整版"});
    // In the backup case three flags go: the lone row of section 1, one of the seven in section 2
    // and one of the four in section 0. That leaves 3 + 6 + 2 = 11 rows in three sections, because
    // a section without rows is dropped and not kept empty.
    const Case cases[] = {
        {"fresh", {}, 0, kAllTools},
        {"jailbroken", {}, 1, upgrade},
        {"edition installed", {}, 2, kAllTools},
        {"every optional tool removed",
         std::vector<const char*>(std::begin(kOptionalKeys), std::end(kOptionalKeys)), 0, {{"Plenn", "Sonde 免费电话"}}},
        {"backup removed, the sections move up",
         {NvToolInstalledManager::kBackupContacts, NvToolInstalledManager::kIPDial, NvToolInstalledManager::kPlugInfo},
         0,
         {{"Plenn", "Sonde 免费电话", "精选短信"},
          {"合并重复联系人", "创建桌面大头贴", "导入联系人头像", "常用号码", "归属地查询", "最近添加联系人"},
          {"交换名片", "添加通讯录好友"}}},
        {"other case counts as removed", {}, 0, {}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A flag that is not stored counts as installed, which is why clearing all of them gives
        // the full list. Clearing has to come before the removals of the case, or it would wipe
        // them.
        for (const char* key : kOptionalKeys) pf::UserDefaults::standard().remove(key);
        for (const char* key : c.removed) uninstall(key);
        Jailbroken::setCheckedRoot("");
        if (c.jailbroken) jailbreak(c.jailbroken == 2);
        // Empty sections mark the one case that is not compared as a whole. The stored value is
        // "install" in lower case, so "Install" does not match it and the row must be missing.
        if (c.sections.empty()) {
            pf::UserDefaults::standard().set(NvToolInstalledManager::kAddContactsFriends, "Install");
            tools->refreshInstalledToolArray();
            EXPECT_FALSE(tools->getIndexPathByTitle("添加通讯录好友"));
            continue;
        }
        tools->refreshInstalledToolArray();
        EXPECT_EQ(tools->titleGroupArray(), c.sections);
        // The icons are a second array parallel to the titles. The section count is asserted first
        // because the loop indexes both arrays with the same number.
        ASSERT_EQ(tools->toolIconGroupArray().size(), c.sections.size());
        for (size_t s = 0; s < c.sections.size(); ++s) EXPECT_EQ(tools->toolIconGroupArray()[s].size(), c.sections[s].size());
    }
    // Rows are found by title wherever their section went.
    uninstall(NvToolInstalledManager::kBackupContacts);
    tools->refreshInstalledToolArray();
    // With the backup section gone the card row moves from section 3 to section 2. It is still the
    // first row there, although the friend row is also missing because of the "Install" value left
    // by the last case.
    EXPECT_EQ(tools->getIndexPathByTitle("交换名片"), (pf::ui::IndexPath{2, 0}));
    EXPECT_FALSE(tools->getIndexPathByTitle("通讯备份"));
}

TEST_F(ToolTabTest, TheListIsRebuiltEachTimeTheTabShows) {
    start();
    showTools();
    ASSERT_TRUE(tools->getIndexPathByTitle("IP拨号"));
    // Changing the flag does not touch the list by itself. Leaving the tab and showing it again
    // triggers the rebuild, without a direct call to refreshInstalledToolArray. Section 2 then has
    // 6 of its 7 rows.
    app->tab()->tapTabAtIndex(0);
    uninstall(NvToolInstalledManager::kIPDial);
    showTools();
    EXPECT_FALSE(tools->getIndexPathByTitle("IP拨号"));
    EXPECT_EQ(tools->tableView()->numberOfRowsInSection(2), 6);
}

TEST_F(ToolTabTest, CellsCarryTheirPositionTypeAndLayout) {
    start();
    showTools();
    struct Case {
        const char* title;
        int type;
    };
    // The type is the row's place in its section: 0 for the first, 1 for one in the middle, 2 for
    // the last and 3 for a row that is alone. It is part of the reuse identifier, so a cell is
    // reused only for rows in the same kind of place.
    for (const Case& c : {Case{"Plenn", 0}, Case{"生活订阅", 1}, Case{"精选短信", 2}, Case{"通讯备份", 3}}) {
        SCOPED_TRACE(c.title);
        auto row = cell(c.title);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->reuseIdentifier(), "CELL_TEXTFEILD_TYPE_BACKTYPE" + std::to_string(c.type));
        EXPECT_EQ(row->titleLable()->text(), c.title);
        EXPECT_TRUE(row->toolsIconView()->image());
    }
    auto row = cell("Plenn");
    EXPECT_EQ(row->titleLable()->frame(), (pf::gfx::Rect{47, 0, 220, 40}));
    EXPECT_EQ(row->toolsIconView()->frame(), (pf::gfx::Rect{7, 7, 29, 29}));
    // The count badge covers x 233 to 256 and the new-function mark x 238 to 274, so they overlap
    // each other and the end of the title, which runs to 267. Both are centred on y 21.5, and both
    // start hidden.
    EXPECT_EQ(row->badgeView()->frame(), (pf::gfx::Rect{233, 10, 23, 23}));
    EXPECT_TRUE(row->badgeView()->isHidden());
    EXPECT_EQ(row->toolsNewFunctionBadgeView()->frame(), (pf::gfx::Rect{238, 12, 36, 19}));
    EXPECT_TRUE(row->toolsNewFunctionBadgeView()->isHidden());
    EXPECT_EQ(row->accessoryType(), pf::ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(tools->tableView()->frame(), (pf::gfx::Rect{0, 0, 320, 373}));
    EXPECT_EQ(tools->tableView()->rectForRowAtIndexPath({0, 0}).size.height, 44);
}

TEST_F(ToolTabTest, TheMessagingBadgeCountsReceivedUnreadMessagesOnlyWhileMessagingIsUsable) {
    start();
    showTools();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.postNotification("kMessageList_NewMessage", pf::Value(received()));
    center.postNotification("kMessageList_NewMessage", pf::Value(received(0)));  // already read
    auto sent = received();
    sent->flag = 111;
    center.postNotification("kMessageList_NewMessage", pf::Value(sent));
    center.postNotification("kNewPlennFriends", pf::Value(pf::Array{"1", "2"}));
    // One unread received message plus two new friends make 3. The read message and the sent one
    // add nothing.
    EXPECT_EQ(tools->allUnreadCount(), 3);
    EXPECT_EQ(badge("Plenn"), 3);
    // Changing canUse notifies nobody, so the row has to be drawn again before its badge can
    // follow.
    store->canUse = false;
    tools->tableView()->reloadData();
    EXPECT_EQ(badge("Plenn"), 0);
    // Once the inbox exists it reports the totals itself: its store has nothing unread, then one.
    store->canUse = true;
    tools->getPlennMessageListObject();
    // Creating the inbox replaces the 3 counted so far with its own total and does not add to it.
    // From then on the next message gives 1, not 4.
    EXPECT_EQ(tools->allUnreadCount(), 0);
    center.postNotification("kMessageList_NewMessage", pf::Value(received()));
    EXPECT_EQ(tools->allUnreadCount(), 1);
    tools->setAllUnreadCountFullRepleace(7);
    EXPECT_EQ(badge("Plenn"), 7);
}

TEST_F(ToolTabTest, FreeCallAndSubscriptionBadges) {
    start();
    showTools();
    auto& center = pf::NotificationCenter::defaultCenter();
    // Null entries are enough because the badge shows how many fresh users there are. After the
    // update it reads 2, although the notification carried a single number; an empty update leaves
    // it at 0.
    freeCallUsers->fresh = {nullptr, nullptr};
    tools->tableView()->reloadData();
    EXPECT_EQ(badge("Sonde 免费电话"), 0) << "not before an ability update";
    center.postNotification("kNotifyKey_SondeUserAbilityUpdated", pf::Value(pf::Array{}));
    EXPECT_EQ(badge("Sonde 免费电话"), 0);
    center.postNotification("kNotifyKey_SondeUserAbilityUpdated", pf::Value(pf::Array{"13912345678"}));
    EXPECT_EQ(badge("Sonde 免费电话"), 2);

    // Two plug-ins with unread messages, however many.
    plugins->unread = 2;
    center.postNotification("kPluginView_newMessage");
    EXPECT_EQ(badge("生活订阅"), 2);
    plugins->unread = 3;
    // Unlike the messaging badge, this one is not cleared when messaging is unusable. Only the
    // redraw on the notification is skipped, so a reload shows 3.
    store->canUse = false;
    center.postNotification("kPluginView_newMessage");
    EXPECT_EQ(badge("生活订阅"), 2) << "the row is redrawn only while messaging is usable";
    tools->tableView()->reloadData();
    EXPECT_EQ(badge("生活订阅"), 3);
}

TEST_F(ToolTabTest, RowsAreRedrawnOnlyWhileTheScreenShowsAndTheBackupCountsLocalChanges) {
    start();
    showTools();
    EXPECT_EQ(backup->localCounts, 1);
    app->tab()->tapTabAtIndex(0);
    EXPECT_FALSE(tools->bCurViewShow());
    auto statics = std::make_shared<VellOstrelEngineSyncStatics>();
    statics->clientAdd = 2;
    statics->clientMdf = 1;
    statics->clientDel = 1;
    statics->clientFail = 1;
    statics->serverAdd = 9;
    pf::NotificationCenter::defaultCenter().postNotification(kNotificationOstrelEngineQueryUtilLocalResult, {},
                                                             {{kNotificationOstrelEngineStatiesKey, pf::Value(statics)}});
    // 2 added + 1 modified + 1 deleted + 1 failed make 5; the 9 server additions are left out. The
    // count is stored while another tab shows, but the row keeps its old badge until the tab
    // returns.
    EXPECT_EQ(tools->preContactChangeCount(), 5);
    EXPECT_EQ(badge("通讯备份"), 0);
    EXPECT_TRUE(tools->isShowTabTips());
    showTools();
    EXPECT_EQ(badge("通讯备份"), 5);
    // Each showing of the tab asks the backup for a local count again, so the second showing makes
    // it 2.
    EXPECT_EQ(backup->localCounts, 2);
}

TEST_F(ToolTabTest, NewStrangersAreOnlyUntouchableNumbersNotYetListed) {
    testsupport::PersonFields known;
    known.lastName = "王";
    known.phones = {{"_$!<Mobile>!$_", "13700000007"}};
    fixture.addPerson(known);
    pf::Array pairs;
    int uuid = 1000;
    for (const char* number : {"13911111111", "13922222222", "13700000007"})
        pairs.push_back(pf::Dict{{"tel", number}, {"uuid", std::to_string(uuid++)}});
    start();
    // All three numbers are registered as messaging users, so 13700000007 can only be left out
    // because it is in the address book.
    BusinessCardDtoSig::GetInstance().addUuidAndTelPair(pairs);
    showTools();
    auto& center = pf::NotificationCenter::defaultCenter();
    center.postNotification("kNewPlennStrangersForTool", pf::Value(pf::Array{"13911111111", "13911111111", "13700000007"}));
    // The number sent twice is listed once. Later notifications add to this list instead of
    // replacing it, so the badge goes from 1 to 2 when 13922222222 arrives.
    EXPECT_EQ(*tools->freshStrangerArray(), (std::vector<std::string>{"13911111111"}));
    EXPECT_EQ(badge("添加通讯录好友"), 1);
    // A number not messaging, one in the address book, one already listed: no change.
    center.postNotification("kNewPlennStrangersForTool", pf::Value(pf::Array{"13933333333", "13700000007", "13911111111"}));
    EXPECT_EQ(badge("添加通讯录好友"), 1);
    center.postNotification("kNewPlennStrangersForTool", pf::Value(pf::Array{"13922222222"}));
    EXPECT_EQ(badge("添加通讯录好友"), 2);
}

TEST_F(ToolTabTest, NewFunctionMarksGoFromYesToNoWhenTapped) {
    store->canUse = false;  // the friend row's mark would go with the tab's first showing
    account->active = false;  // every marked row then prompts
    start();
    auto& defaults = pf::UserDefaults::standard();
    // The row title itself is the key of its mark in the defaults, and start() writes "YES" for
    // these three.
    for (const char* title : {"导入联系人头像", "添加通讯录好友", "生活订阅"}) EXPECT_EQ(defaults.string(title), "YES") << title;
    EXPECT_FALSE(defaults.contains("常用号码"));
    showTools();
    for (const char* title : {"导入联系人头像", "添加通讯录好友", "生活订阅"}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(cell(title));
        EXPECT_FALSE(cell(title)->toolsNewFunctionBadgeView()->isHidden());
        tapRow(title);
        // The rows prompt with different buttons, so the second answer is tried only if the first
        // finds none. The alert has to be gone before the next row is tapped.
        ASSERT_TRUE(t::answerAlert("以后再说") || t::answerAlert("取消"));
        EXPECT_EQ(defaults.string(title), "NO");
        EXPECT_TRUE(cell(title)->toolsNewFunctionBadgeView()->isHidden());
    }
    EXPECT_TRUE(cell("常用号码")->toolsNewFunctionBadgeView()->isHidden());
    // A stored "NO" stays.
    tools->updateNewFunctionLabel("生活订阅");
    EXPECT_EQ(defaults.string("生活订阅"), "NO");
}

TEST_F(ToolTabTest, TheFriendMarkGoesWhenTheTabShowsWithMessaging) {
    start();
    showTools();
    EXPECT_EQ(pf::UserDefaults::standard().string("添加通讯录好友"), "NO");
    EXPECT_EQ(pf::UserDefaults::standard().string("生活订阅"), "YES");
}

TEST_F(ToolTabTest, TheTabDotShowsNewsFromOtherTabsAndIsSavedForNextTime) {
    start();
    const auto& dot = app->tab()->badgeViews()[2];
    EXPECT_FALSE(tools->isShowTabTips());
    EXPECT_EQ(dot->alpha(), 0);
    // A message while the dialer shows.
    pf::NotificationCenter::defaultCenter().postNotification("kMessageList_NewMessage", pf::Value(received()));
    EXPECT_TRUE(tools->isShowTabTips());
    EXPECT_EQ(dot->alpha(), 1);
    // Nothing changed since: the dot is left as it is, whatever it shows.
    tools->setIsShowTabTips(false);
    // The flag was set by hand to differ from the last state. That it stays false shows that
    // nothing is worked out again without a change.
    tools->showTabTipsWhenNewStateChange();
    EXPECT_FALSE(tools->isShowTabTips());
    tools->setIsShowTabTips(true);
    // The tab about to show hides it; news while it shows never shows it.
    showTools();
    EXPECT_FALSE(tools->isShowTabTips());
    EXPECT_EQ(dot->alpha(), 0);
    pf::NotificationCenter::defaultCenter().postNotification("kMessageList_NewMessage", pf::Value(received()));
    EXPECT_FALSE(tools->isShowTabTips());

    // Stored at the background and restored at the next start.
    app->tab()->tapTabAtIndex(0);
    pf::NotificationCenter::defaultCenter().postNotification("kMessageList_NewMessage", pf::Value(received()));
    ASSERT_TRUE(tools->isShowTabTips());
    tools->saveTabTipsForNextTime();
    EXPECT_TRUE(pf::UserDefaults::standard().boolean(NvToolViewController::kTabTipsKey));
    // This order plays a new launch: address book cleanup, relaunch, manual clock, then the
    // fixture's set-up and start. The app is built anew, so the dot is fetched again below instead
    // of through the earlier reference.
    VellABAddressBook::cleanup();
    testsupport::simulateRelaunch();
    pf::Clock::useManual();
    SetUp();
    start();
    EXPECT_TRUE(tools->isShowTabTips());
    EXPECT_EQ(app->tab()->badgeViews()[2]->alpha(), 1);
}

TEST_F(ToolTabTest, PluginListRefreshesAtMostEverySixHoursWhileItHasPlugins) {
    start();
    // One round of leaving and returning, which gives the tab one chance to refresh the plug-in
    // list.
    auto again = [&] {
        app->tab()->tapTabAtIndex(0);
        showTools();
    };
    showTools();
    again();
    EXPECT_EQ(plugins->refreshes, 2) << "an empty list refreshes every time";
    // The time of a refresh is not stored while the list is empty, so the first showing with a
    // plug-in finds no time and refreshes once more.
    EXPECT_FALSE(pf::UserDefaults::standard().contains(NvToolViewController::kPluginRefreshKey));
    plugins->list = {std::make_shared<NvPluginNode>()};
    again();
    EXPECT_EQ(plugins->refreshes, 3);
    EXPECT_NEAR(pf::UserDefaults::standard().doubleValue(NvToolViewController::kPluginRefreshKey), pf::Clock::wallTime(), 1);
    // Six hours are 21600 s. At about 21598 s the count stays at 3, and 10 s later, at about 21608
    // s, it goes to 4.
    pf::Clock::advanceManual(21600 - 2);
    again();
    EXPECT_EQ(plugins->refreshes, 3);
    pf::Clock::advanceManual(10);
    again();
    EXPECT_EQ(plugins->refreshes, 4);
    EXPECT_EQ(plugins->uploads, plugins->refreshes);
}

}  // namespace
