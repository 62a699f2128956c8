// The share flow of one starter: templates for messaging or by SMS from the tools tab, the
// tips of the pen screens, and what a successful share to a circle does to the circle.
#include "Classes/Kernel/Contacts/NvCircle.h"
#include "Classes/Kernel/Contacts/NvCircleManager.h"
#include "Classes/Kernel/Report/ZrReportShares.h"
#include "Classes/UI/Contacts/NvContactSelectController.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/Tools/NvToolViewController.h"
#include "Classes/UI/UIBase/Widget/NvWeakTipsView.h"
#include "Classes/UI/UIMessage/NvPenDrawViewController.h"
#include "Classes/UI/UIMessage/NvPenWriteViewController.h"
#include "Classes/UI/UIMessage/NvShareHelper.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/MessageComposeViewController.h"
#include "Platform/UI/SystemOutbox.h"
#include "Platform/UI/testing/PlatformScreenTesting.h"
#include "tests/Classes/UI/UIMessage/ShareFixture.h"

namespace chatscreen {
namespace {

using namespace PLENNGrp;

// Adds a navigation stack and a helper to the shared fixture. Call startFrom() before using helper
// or presented(), since both the helper and the stack are created there.
class ShareHelperTest : public ShareTest {
protected:
    // The helper started from the screen at the root of a fresh stack.
    void startFrom(std::shared_ptr<pf::ui::ViewController> root) {
        from = std::move(root);
        nav = NvNavigationController::withRootViewController(from);
        window->setRootViewController(nav);
        t::runUntilIdle();
        // Made once the root is on screen, because the helper pushes and presents its screens from
        // that controller.
        helper = std::make_shared<NvShareHelper>();
        helper->setFromController(from);
    }
    // Finds a screen only as the first one of a modal navigation controller. The result is null
    // when nothing is presented, when the modal is something else or when its first screen has
    // another type. The SMS composer is itself the modal, so the tests cast it directly.
    template <class T>
    std::shared_ptr<T> presented() const {
        auto modal = std::dynamic_pointer_cast<pf::ui::NavigationController>(nav->modalViewController());
        return modal ? std::dynamic_pointer_cast<T>(modal->viewControllers().front()) : nullptr;
    }
    // Stands in for the template screen: the text travels as the notification's object, and the
    // info carries the cloudid under which the share is counted.
    static void postTemplate(const char* name, const std::string& text, pf::Dict info) {
        pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(text), std::move(info));
    }
    // Run before a share whose counts are read back, so that the report folder exists. A failed
    // ASSERT ends only this helper.
    static void keepCounts() {
        const auto folder = NvFileManager::reportPath();
        ASSERT_TRUE(folder && pf::Files::createDirectories(*folder));
    }
    // The first number counts shares by SMS and the second shares by chat: one chat share reads
    // {0, 1}, one SMS share {1, 0}.
    static std::pair<int64_t, int64_t> counted(const std::string& cloudid) {
        return ZrReportShares::counts(ZrReportShares::read()[cloudid]);
    }
    // The circle starts without a group, and the last argument keeps the change from being
    // announced. Tests that need a linked group add it afterwards.
    std::shared_ptr<NvCircle> circle(const std::string& name, const std::vector<std::string>& members) {
        return gVellABAddressBook->getNvCircleManager()->addCircleWithNameWithNvGroupIDWithMemberMobilesShouldNotification(
            name, std::nullopt, members, false);
    }

    std::shared_ptr<pf::ui::ViewController> from;
    std::shared_ptr<NvShareHelper> helper;
};

TEST_F(ShareHelperTest, AToolsTabTemplateAlwaysAsksForRecipientsAndIsCountedAsAChatShare) {
    logIn();
    keepCounts();
    startFrom(NvToolViewController::create());
    helper->doShareMobiles(5, {kStranger});
    t::advance(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<NvShareMessageViewController>(nav->topViewController()));
    // Chosen from a chat: recipients are known there.
    postTemplate("smsTempShareNotification", "早上好", {{"cloudid", "m7"}, {"isChoosed", "choosed"}});
    // The clock is moved on first, so a picker that was merely slow to appear would be caught by
    // the next check.
    t::advance(0.5);
    EXPECT_FALSE(nav->modalViewController());

    // A stored limit would override the default, so it is removed for the 20 below to be certain.
    // One place of the 20 is not selectable, which leaves 19, and the own number is filtered out
    // of the list.
    pf::UserDefaults::standard().remove(ZrGroupManager::kMaxGroupMemberNumKey);
    postTemplate("smsTempShareNotification", "早上好", {{"cloudid", "m7"}});
    t::advance(0.5);
    auto picker = presented<NvContactSelectController>();
    ASSERT_TRUE(picker);  // even with numbers given
    EXPECT_TRUE(picker->isEnableVellSession());
    EXPECT_EQ(picker->maxLimitNumber(), 20u);  // unset: the group manager's default
    EXPECT_EQ(picker->maxSelectNumber(), 19u);
    EXPECT_EQ(picker->filterMobilesArray(), std::vector<std::string>{kOwn});
    EXPECT_EQ(sentCount(), 0u);

    helper->contactControllerDidSelectMobiles(*picker, {kContact});
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_EQ(nav->topViewController(), nav->viewControllers().back());  // the tools tab keeps its stack
    // Sending goes on after the picker has closed, hence the wait. The 0 in the pair is the group
    // id: a single recipient gets no group.
    ASSERT_TRUE(waitFor([&] { return !sentTexts().empty(); }));
    EXPECT_EQ(sentTexts()[0], (std::pair<std::string, int64_t>{"早上好", 0}));
    EXPECT_EQ(counted("m7"), (std::pair<int64_t, int64_t>{0, 1}));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "发送成功");
}

TEST_F(ShareHelperTest, ATemplateBySmsReachesTheComposerWithNoBreakSpaces) {
    keepCounts();
    startFrom(NvToolViewController::create());
    // A circle id of -1 means no circle. This test does not log in either, because the text leaves
    // through the SMS composer, and sentCount() stays 0 to the end.
    helper->doShareCircleId(5, -1);
    t::advance(0.5);
    postTemplate("smsTempChoosePerson", "周末 一起 爬山", {{"cloudid", "m8"}});
    t::advance(0.5);
    auto picker = presented<NvContactSelectController>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isForSMS());
    helper->contactControllerDidSelectMobiles(*picker, {kContact});
    t::advance(0.5);
    EXPECT_EQ(helper->selectTels(), std::vector<std::string>{kContact});
    // Already counted while the composer is only open: the message is sent a few lines further
    // down.
    EXPECT_EQ(counted("m8"), (std::pair<int64_t, int64_t>{1, 0}));
    auto composer = std::dynamic_pointer_cast<pf::ui::MessageComposeViewController>(nav->modalViewController());
    ASSERT_TRUE(composer);
    ASSERT_TRUE(t::sendComposer(*composer));
    t::advance(0.5);
    const auto sent = pf::ui::SystemOutbox::records(pf::ui::SystemOutbox::kSentMessagesFile);
    ASSERT_EQ(sent.size(), 1u);
    // Both plain spaces have become U+00A0, so a search for the original text would not match the
    // body.
    EXPECT_EQ(sent[0].asDict().at("body").toString(), "周末\u00A0一起\u00A0爬山");
    EXPECT_EQ(sentCount(), 0u);
}

TEST_F(ShareHelperTest, AVoiceShareOpensShareModeForTheCirclesGroupOrTheNumbers) {
    const auto linked = circle("家人", {kContact});
    // The manager changes a circle by its index and not by its id, so the id is translated first.
    gVellABAddressBook->getNvCircleManager()->modifyCircleWithNvGroupIDAtIndexShouldNotification(
        "7000", gVellABAddressBook->getNvCircleManager()->circleIndexWithCircleID(linked->circleID()), false);
    startFrom(std::make_shared<NvCommonController>());
    helper->doShareCircleId(0, linked->circleID());
    t::advance(0.5);
    auto mode = std::dynamic_pointer_cast<VellChatViewController>(nav->topViewController());
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->chatViewType(), 3);
    EXPECT_EQ(mode->groupId(), std::optional<std::string>("7000"));
    EXPECT_EQ(mode->shareCircleId(), linked->circleID());
    EXPECT_EQ(mode->bothFormClass(), helper);

    // Back to the root, so that the screen found on top next can only come from the second share,
    // which has numbers and neither a circle nor a group.
    nav->popToRootViewControllerAnimated(false);
    helper->doShareMobiles(0, {kContact, kStranger});
    t::advance(0.5);
    mode = std::dynamic_pointer_cast<VellChatViewController>(nav->topViewController());
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->startGroupTels(), (std::vector<std::string>{kContact, kStranger}));
    EXPECT_EQ(mode->shareCircleId(), -1);
    EXPECT_FALSE(mode->groupId());
    // Cancelling the recipient selector of share mode cancels the share.
    mode->setStartGroupTels({});
    // With the recipients emptied, the message waits in share mode and sending has to ask for
    // them. Cancelling must then clear both sides: the waiting messages on the screen and the
    // numbers in the helper.
    mode->doSendMessageMessageType(pf::Value("x"), E::kTypeText);
    mode->circleClickSend();
    t::advance(0.5);
    ASSERT_TRUE(presented<NvContactSelectController>());
    mode->contactControllerDidCancel(*presented<NvContactSelectController>());
    t::advance(0.5);
    EXPECT_FALSE(nav->modalViewController());
    EXPECT_TRUE(helper->mobiles().empty());
    EXPECT_TRUE(mode->shareMsgs().empty());
}

TEST_F(ShareHelperTest, APhotoIsAskedForAndThePenScreensOpenWithTheirTips) {
    startFrom(std::make_shared<NvCommonController>());
    helper->doShareCircleId(1, -1);
    std::vector<std::string> expected;
    // The camera entry depends on the device, so the expected list is built from the same
    // availability check and passes with or without a camera.
    if (pf::ui::ImagePickerController::isSourceTypeAvailable(pf::ui::ImagePickerSourceType::Camera))
        expected.push_back("拍照");
    expected.insert(expected.end(), {"从相册中选择", "取消"});
    EXPECT_EQ(sheetButtons(), expected);
    ASSERT_TRUE(t::answerAlert("取消"));

    helper->doShareCircleId(2, -1);
    t::advance(0.5);
    auto write = presented<NvPenWriteViewController>();
    ASSERT_TRUE(write);
    EXPECT_EQ(helper->penCtrlr(), write);
    EXPECT_EQ(write->tips(), helper->getShareTipsString(2));
    auto cancel = write->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(cancel && cancel->customView());
    // The cancel item wraps a custom view, and that view is what takes the tap.
    t::tap(*cancel->customView());
    t::advance(0.5);
    EXPECT_FALSE(nav->modalViewController());

    helper->doShareCircleId(3, -1);
    t::advance(0.5);
    EXPECT_TRUE(presented<NvPenDrawViewController>());
    // The helper must let go of the writing screen once the drawing screen has been opened.
    EXPECT_FALSE(helper->penCtrlr() == write);
}

TEST_F(ShareHelperTest, AFilteredPhotoFromTheToolsTabGoesToTheChosenAsAPicture) {
    logIn();
    startFrom(NvToolViewController::create());
    helper->doShareCircleId(1, -1);
    ASSERT_TRUE(t::answerAlert("从相册中选择"));
    t::advance(0.5);
    // The filter screen is built by hand and its result passed straight to the helper, so no photo
    // has to be picked or edited.
    auto filter = std::make_shared<PnImageFilterViewController>();
    helper->imageFilterViewControllerDidFinishProcessPhoto(*filter, picture());
    t::advance(0.5);
    auto picker = presented<NvContactSelectController>();
    ASSERT_TRUE(picker);
    helper->contactControllerDidSelectMobiles(*picker, {kContact});
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].entity);
    EXPECT_EQ(outcomes[0].entity->contentType, E::kTypePicture);
    EXPECT_EQ(outcomes[0].entity->mobile, kContact);
    EXPECT_FALSE(outcomes[0].entity->content.empty());  // stored under its own file name
    EXPECT_EQ(NvWeakTipsView::shareInstance().tipsString(), "发送成功");
}

TEST_F(ShareHelperTest, ThePenScreensTipsNameTheCircleInQuotes) {
    const auto shared = circle("同学", {kContact});
    startFrom(std::make_shared<NvCommonController>());
    // The type -1 is also what the helper reports when idle, so these calls set just the circle.
    // Whether the tip speaks of drawing or writing comes from the argument: 3 or 2.
    helper->doShareCircleId(-1, -1);
    EXPECT_EQ(helper->getShareTipsString(3),
              "别太在意先后，也许此刻你只是想画点什么，但下一刻你一定清楚自己更愿意与谁分享");
    EXPECT_EQ(helper->getShareTipsString(2),
              "别太在意先后，也许此刻你只是想写点什么，但下一刻你一定清楚自己更愿意与谁分享");
    helper->doShareCircleId(-1, shared->circleID());
    EXPECT_EQ(helper->getShareTipsString(3), "这段涂鸦将要分享给\"同学\"");
    EXPECT_EQ(helper->getShareTipsString(2), "这段手写将要分享给\"同学\"");
}

TEST_F(ShareHelperTest, ASuccessfulShareToAMemberlessCircleOffersToKeepTheChosenAndTheGroup) {
    logIn();
    const auto empty = circle("空圈", {});
    startFrom(std::make_shared<NvCommonController>());
    helper->doShareCircleId(5, empty->circleID());
    NvShareModel::shareInstance().setModelType(1);
    // Called on the model directly, skipping the picker. The helper learns of the result by
    // itself, and two recipients are used because a single one would create no group.
    NvShareModel::shareInstance().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText, "hi")},
                                                                          {kContact, kStranger}, 5, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
    EXPECT_EQ(alertText(), "提示/是否将所选联系人添加到空圈群组?");
    // The new group's id is held until the alert is answered. Confirming links the group, adds the
    // members and returns the helper to its idle state, with type -1 and no group id.
    EXPECT_EQ(helper->createdGroupId(), std::optional<std::string>("7001"));
    ASSERT_TRUE(t::answerAlert("确定"));
    auto circles = gVellABAddressBook->getNvCircleManager();
    EXPECT_EQ(circles->circleWithCircleID(empty->circleID())->NvGroupID(), std::optional<std::string>("7001"));
    // A missing member list is turned into an empty one, so it fails the check and does not throw.
    EXPECT_FALSE(circles->NvMembersMobilesWithCircleID(empty->circleID()).value_or(std::vector<std::string>{}).empty());
    EXPECT_EQ(helper->shareType(), -1);
    EXPECT_FALSE(helper->createdGroupId());
}

TEST_F(ShareHelperTest, ACircleWithMembersGetsTheNewGroupLinkedAtOnce) {
    logIn();
    const auto friends = circle("朋友", {kContact});
    startFrom(std::make_shared<NvCommonController>());
    helper->doShareCircleId(5, friends->circleID());
    NvShareModel::shareInstance().setModelType(1);
    NvShareModel::shareInstance().shareContentToPersonShareTypeWithObject({outgoing(E::kTypeText, "hi")},
                                                                          {kContact, kStranger}, 5, std::nullopt);
    auto circles = gVellABAddressBook->getNvCircleManager();
    // Waits for the link itself, since with members already in the circle no question is asked.
    // The empty alert text below confirms that.
    ASSERT_TRUE(waitFor([&] { return circles->circleWithCircleID(friends->circleID())->NvGroupID().has_value(); }));
    EXPECT_EQ(circles->circleWithCircleID(friends->circleID())->NvGroupID(), std::optional<std::string>("7001"));
    EXPECT_EQ(alertText(), "");
}

}  // namespace
}  // namespace chatscreen
