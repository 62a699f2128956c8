// The picker's lists over time: the conversation list of the messaging lists, free-call users
// joining and leaving, the scroll position kept per tab, and a view dropped under memory
// pressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/Kernel/Contacts/VellABRecordPhone.h"
#include "Classes/UI/Contacts/NvContactMemberCell.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIMessage/NvForwardPeerChooseController.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Toolbar.h"
#include "tests/Classes/UI/Contacts/PickerFixture.h"
#include "tests/support/MessagingFakes.h"

using namespace pf::ui;
namespace t = pf::ui::testing;
using testsupport::MessagingFakes;

namespace {

// Messaging numbers of the standard set (key form): 张伟, 单田芳 and 曾小贤.
const std::string kZhang = "13912345678";
const std::string kShan = "13600136000";
const std::string kZeng = "13512345678";

using Conversations = NvForwardPeerChooseController::Conversations;

bool hasSessionRow(NvContactMemberTableView& table) {
    if (!table.enablePlennSession()) return false;
    auto cell = table.cellForRowAtIndexPath({0, 0});
    return cell && cell->textLabel()->text() == "选择已有会话";
}

}  // namespace

TEST_F(PickerTest, TheConversationRowShowsOnlyOnTheMessagingListsOfAnActivatedAccount) {
    activate({kZhang, kShan});
    installFreeCallUsers()->able = {kZhang};
    start();
    ASSERT_TRUE(record("张伟")->star());
    Records some{record("李明"), record("张伟")};
    std::vector<std::pair<std::string, std::shared_ptr<Picker>>> pickers = {
        {"record", Picker::autoNewSelectRecordInAllController(caller)},
        {"records", Picker::autoNewSelectRecordsControllerDelegate(some, caller)},
        {"delete", Picker::autoNewDeleteRecordsInAllController(caller)},
        {"manager", Picker::autoNewManagerRecordsInAllControllerDelegate(some, caller)},
        {"mobiles", Picker::autoNewSelectMobilesInAllController(caller)},
        {"mobiles of", Picker::autoNewSelectMobilesControllerDelegate(some, caller)},
        {"friends", Picker::autoNewSelectMobilesInVellBuddyController(caller)},
        {"free call", Picker::autoNewSelectMobilesInSondeController(caller)},
        {"confirm", Picker::autoNewConfirmMobilesControllerDelegate(some, caller)},
    };
    for (auto& [name, picker] : pickers) {
        SCOPED_TRACE(name);
        picker->setIsEnableVellSession(true);
        show(picker);
        for (int i = 0; i < picker->tabContactNumber(); ++i) {
            if (picker->buttonbar()) switchTab(*picker, i);
            int32_t type = picker->tabContactType(i);
            SCOPED_TRACE("tab type " + std::to_string(type));
            ASSERT_EQ(picker->currGroupType(), type);
            auto& table = *picker->memberTable();
            bool messaging = type == 1 || type == 2;
            EXPECT_EQ(hasSessionRow(table), messaging);
            // The friends are listed under the row.
            if (messaging) {
                EXPECT_TRUE(table.allRecordSet().count(record("张伟")));
            }
        }
    }

    // Without the caller asking for it there is no row.
    auto plain = Picker::autoNewSelectMobilesInVellBuddyController(caller);
    show(plain);
    EXPECT_FALSE(hasSessionRow(*plain->memberTable()));
    EXPECT_EQ(namesOf(plain->memberTable()->allRecords()),
              (std::set<std::string>{record("张伟")->name(), record("单田芳")->name()}));
}

TEST_F(PickerTest, WithoutAnActivatedAccountTheMessagingListsAreEmptyAndOfferNoConversations) {
    start();
    auto picker = Picker::autoNewSelectMobilesInVellBuddyController(caller);
    picker->setIsEnableVellSession(true);
    show(picker);
    EXPECT_FALSE(hasSessionRow(*picker->memberTable()));
    EXPECT_EQ(picker->memberTable()->allRecordsCount(), 0);
    EXPECT_EQ(picker->memberTable()->numberOfSections(), 0);
}

TEST_F(PickerTest, TheConversationRowOffersTheInboxWithoutTheNoticesAndTheServiceAccount) {
    activate({kZhang});
    auto store = MessagingFakes::installDataCenter();
    auto a = MessagingFakes::conversation(kZhang, "你好");
    auto notice = MessagingFakes::conversation("10000");
    auto service = MessagingFakes::conversation(contacts->adminMobile);
    auto laterNotice = MessagingFakes::conversation("10000");
    auto b = MessagingFakes::conversation(kShan);
    store->recent = {a, notice, service, laterNotice, b};
    start();
    auto app = installMainTabs();
    auto picker = Picker::autoNewSelectMobilesInVellBuddyController(caller);
    picker->setIsEnableVellSession(true);
    auto nav = show(picker);

    ASSERT_TRUE(t::selectRow(*picker->memberTable(), {0, 0}));
    t::advance(0.5);
    auto chooser = std::dynamic_pointer_cast<NvForwardPeerChooseController>(nav->topViewController());
    ASSERT_TRUE(chooser);
    // Only the first of each left out; the inbox itself keeps all of them.
    EXPECT_EQ(chooser->data(), (Conversations{a, laterNotice, b}));
    EXPECT_EQ(app->tab()->toolController()->getPlennMessageListObject()->contentData().size(), 5u);
    EXPECT_TRUE(caller->mobiles.empty());
    EXPECT_TRUE(picker->selectedRecordSet().empty());

    // The chooser's answer is the picker's.
    picker->peerChooseControllerDidChoosePeer(*chooser, b);
    EXPECT_EQ(caller->sessions, (Conversations{b}));
}

TEST_F(PickerTest, AnEmptyInboxIsReloadedBeforeItsConversationsAreOffered) {
    activate({kZhang});
    auto store = MessagingFakes::installDataCenter();
    start();
    auto picker = Picker::autoNewSelectMobilesInVellBuddyController(caller);
    picker->setIsEnableVellSession(true);
    auto nav = show(picker);

    // No tools tab to ask: nothing opens.
    ASSERT_TRUE(t::selectRow(*picker->memberTable(), {0, 0}));
    t::advance(0.5);
    EXPECT_EQ(nav->topViewController(), picker);

    auto app = installMainTabs();
    ASSERT_TRUE(t::selectRow(*picker->memberTable(), {0, 0}));
    t::advance(0.5);
    auto chooser = std::dynamic_pointer_cast<NvForwardPeerChooseController>(nav->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->data().empty());
    EXPECT_EQ(store->recentLoads, 2);  // the tools tab's reload, then the picker's for the empty list

    // Messages arrived meanwhile: the next opening finds them.
    auto a = MessagingFakes::conversation(kZhang, "在吗");
    store->recent = {a};
    // The chooser's own back button.
    auto back = chooser->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && back->customView());
    t::tap(*back->customView());
    t::advance(0.5);
    ASSERT_EQ(nav->topViewController(), picker);
    ASSERT_TRUE(t::selectRow(*picker->memberTable(), {0, 0}));
    t::advance(0.5);
    chooser = std::dynamic_pointer_cast<NvForwardPeerChooseController>(nav->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->data(), (Conversations{a}));
}

TEST_F(PickerTest, FreeCallUsersJoinAndLeaveTheFreeCallList) {
    activate({kZhang, kShan, kZeng});
    auto users = installFreeCallUsers();
    users->able = {kZhang};
    start();
    auto zhang = record("张伟"), shan = record("单田芳"), zeng = record("曾小贤");
    auto picker = Picker::autoNewSelectMobilesInSondeController(caller);
    show(picker);
    auto& table = *picker->memberTable();
    ASSERT_EQ(table.allRecords(), Records{zhang});
    auto& nc = pf::NotificationCenter::defaultCenter();

    // Newcomers head the list under "New", the latest first.
    users->able.insert({kShan, kZeng});
    nc.postNotification("kNotifyKey_SondeUserAbilityUpdated", pf::Value(pf::Array{kShan, kZeng}));
    t::runUntilIdle();
    ASSERT_EQ(table.sortedKeyArray().front(), "New");
    EXPECT_EQ(table.memberGroupArray().front(), (Records{zeng, shan}));
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    auto top = std::dynamic_pointer_cast<NvContactMemberCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->record(), zeng);

    // Online states refresh the rows in place.
    auto shanRow = [&] { return std::dynamic_pointer_cast<NvContactMemberCell>(table.cellForRowAtIndexPath({0, 1})); };
    ASSERT_TRUE(shanRow() && shanRow()->onlineStatLabel());
    EXPECT_EQ(shanRow()->onlineStatLabel()->text(), "[不在线]");
    users->online.insert(kShan);
    nc.postNotification("kNotifyKey_SondeUserOnlineStatusUpdated");
    EXPECT_EQ(shanRow()->onlineStatLabel()->text(), "");

    // A user who lost the ability leaves; his section goes with him.
    users->able.erase(kZhang);
    nc.postNotification("kNotifyKey_SondeUserAbilityRemoved", pf::Value(pf::Array{kZhang}));
    t::runUntilIdle();
    EXPECT_EQ(table.sortedKeyArray(), std::vector<std::string>{"New"});
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_FALSE(table.allRecordSet().count(zhang));

    // Numbers of nobody, users already shown and objects that are no list change nothing.
    nc.postNotification("kNotifyKey_SondeUserAbilityRemoved", pf::Value(pf::Array{"19900000000"}));
    nc.postNotification("kNotifyKey_SondeUserAbilityUpdated", pf::Value(pf::Array{kShan}));
    nc.postNotification("kNotifyKey_SondeUserAbilityUpdated", pf::Value(kZhang));
    nc.postNotification("kNotifyKey_SondeUserAbilityRemoved");
    t::runUntilIdle();
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
}

TEST_F(PickerTest, OtherPickersDoNotFollowFreeCallUsers) {
    activate({kZhang, kShan});
    installFreeCallUsers()->able = {kZhang, kShan};
    start();
    auto picker = Picker::autoNewSelectMobilesInVellBuddyController(caller);
    show(picker);
    auto before = picker->memberTable()->allRecordsCount();
    ASSERT_EQ(before, 2);  // both messaging friends, the free-call user among them
    pf::NotificationCenter::defaultCenter().postNotification("kNotifyKey_SondeUserAbilityRemoved",
                                                             pf::Value(pf::Array{kZhang}));
    EXPECT_EQ(picker->memberTable()->allRecordsCount(), before);
    EXPECT_TRUE(picker->memberTable()->allRecordSet().count(record("张伟")));
}

TEST_F(PickerTest, SwitchingBackToATabRestoresItsPlaceOnlyWhenTheListStillReachesIt) {
    start(false, 60);
    auto picker = Picker::autoNewDeleteRecordsInAllController(caller);
    show(picker);
    auto& table = *picker->memberTable();
    auto all = table.allRecords();
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a->compareByNameIndex(*b) < 0; });
    for (size_t i = 0; i < 40; ++i) ASSERT_TRUE(tick(*picker, all[i]));

    table.setContentOffsetAnimated({0, 900}, false);
    switchTab(*picker, 1);
    ASSERT_EQ(picker->currGroupType(), 8);
    EXPECT_EQ(table.allRecordsCount(), 40);
    EXPECT_EQ(table.contentOffset().y, 0);  // this tab's own place: its top

    table.setContentOffsetAnimated({0, 1200}, false);
    switchTab(*picker, 0);
    EXPECT_EQ(table.contentOffset().y, 900);

    // Five left selected: the selection tab no longer reaches down to where it was.
    for (size_t i = 5; i < 40; ++i) ASSERT_TRUE(tick(*picker, all[i]));
    table.setContentOffsetAnimated({0, 300}, false);
    switchTab(*picker, 1);
    EXPECT_EQ(table.allRecordsCount(), 5);
    EXPECT_NE(table.contentOffset().y, 1200);
}

TEST_F(PickerTest, AViewDroppedUnderMemoryPressureComesBackWithTheTicksMade) {
    start();
    auto picker = Picker::autoNewSelectMobilesInAllController(caller);
    auto nav = show(picker);
    auto li = record("李明"), zhang = record("张伟");
    ASSERT_TRUE(tick(*picker, li));
    ASSERT_TRUE(tick(*picker, zhang));
    double shownHeight = picker->memberTable()->frame().size.height;

    // 李明 has two numbers: confirming pushes the number picker over this one.
    picker->onSelectButtonClick(pf::Value(picker));
    t::advance(0.5);
    auto confirm = std::dynamic_pointer_cast<Picker>(nav->topViewController());
    ASSERT_TRUE(confirm && confirm != picker);
    picker->didReceiveMemoryWarning();
    ASSERT_FALSE(picker->isViewLoaded());
    EXPECT_FALSE(picker->memberTable());
    EXPECT_FALSE(picker->buttonbar());

    confirm->onCancelButtonClick(pf::Value(confirm));
    t::advance(0.5);
    ASSERT_EQ(nav->topViewController(), picker);
    ASSERT_TRUE(picker->isViewLoaded());
    EXPECT_EQ(picker->selectedRecordSet().size(), 2u);
    EXPECT_TRUE(li->isSelect());
    EXPECT_TRUE(picker->memberTable()->isEditing());
    EXPECT_TRUE(confirmEnabled(*picker));
    ASSERT_TRUE(picker->buttonbar());
    EXPECT_EQ(picker->buttonbar()->tabButtonsArray().back()->currentTitle(), "已选(2)");
    EXPECT_EQ(picker->memberTable()->frame().size.height, shownHeight);
    int bars = 0;
    for (auto& v : nav->toolbar()->subviews())
        if (std::dynamic_pointer_cast<NvTabButtonBar>(v)) ++bars;
    EXPECT_EQ(bars, 1);

    // The tabs work on the new view.
    switchTab(*picker, 3);
    EXPECT_EQ(namesOf(picker->memberTable()->allRecords()), (std::set<std::string>{li->name(), zhang->name()}));
}

TEST_F(PickerTest, TheCirclesTabListsEachCirclesMembersInNameOrder) {
    start();
    // Joined out of name order: 王芳 and 张伟 (wang, zhang), then 李明 (li).
    auto circle = circles().addCircleWithNameWithNvGroupIDWithMembersShouldNotification(
        "球友", std::nullopt, {record("王芳"), record("张伟")}, false);
    ASSERT_TRUE(circle);
    circle->addMembersShouldNotification({record("李明")}, false);
    auto picker = Picker::autoNewSelectMobilesInAllController(caller);
    show(picker);
    switchTab(*picker, 2);
    ASSERT_EQ(picker->currGroupType(), 6);
    const auto& titles = picker->memberTable()->sortedKeyArray();
    const auto at = std::find(titles.begin(), titles.end(), "球友") - titles.begin();
    ASSERT_LT(size_t(at), titles.size());
    std::vector<std::string> names;
    for (auto& r : picker->memberTable()->memberGroupArray()[size_t(at)]) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{record("李明")->name(), record("王芳")->name(), record("张伟")->name()}));
}
