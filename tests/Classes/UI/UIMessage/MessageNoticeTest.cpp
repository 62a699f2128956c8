// The status-bar notice of a new message, end to end: a text pushed by the fake server while
// another chat is on screen shows its sender's notice at once; one that comes while no chat
// is on screen waits and shows with the next chat; a tap on the notice opens the sender's chat.
#include <cstdlib>
#include <filesystem>

#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/UIMessage/InboxFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace chatscreen {
namespace {

std::shared_ptr<NvStatusBar> shownNotice(const std::string& key) {
    auto bar = NvStatusManager::sharedManager().findStatusBarInCurrStack(key);
    return bar && !bar->isHidden() && NvStatusManager::sharedManager().currStatus() == bar ? bar : nullptr;
}

TEST_F(InboxTest, ANewMessageShowsItsNoticeOverAnotherChatAndATapOpensItsChat) {
    startApp();
    showInbox();
    tabNav()->pushViewControllerAnimated(VellChatViewController::initWithMobile(kZhang), false);
    t::advance(1);

    pushText(kContact, 7001, "晚上见");
    auto bar = shownNotice(kContact);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->alertTitle(), nameOf(kContact) + "(1)");
    t::advance(1);
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/message-notice.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/message-notice.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto screen = pf::ui::Renderer::renderScreen();
    ASSERT_TRUE(screen);
    // Drawn black at the top right, over the status bar.
    EXPECT_GT(testsupport::pixelsNear(*screen, bar->frame().insetBy(24, 4), 0x000000), 50);

    t::tapOnScreen(*bar);
    t::advance(1);
    auto opened = std::dynamic_pointer_cast<VellChatViewController>(tabNav()->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->peerTelNo(), kContact);
    EXPECT_FALSE(NvStatusManager::sharedManager().findStatusBarInAnyStack(kContact));
}

TEST_F(InboxTest, ANoticeThatCameWithoutAChatOnScreenShowsWithTheNextChat) {
    startApp();
    showInbox();
    pushText(kContact, 7002, "在吗");
    EXPECT_FALSE(shownNotice(kContact));
    EXPECT_EQ(notice(kContact), nameOf(kContact) + "(1)");

    tabNav()->pushViewControllerAnimated(VellChatViewController::initWithMobile(kZhang), false);
    t::advance(1);
    ASSERT_TRUE(shownNotice(kContact));
    // Leaving the chat puts it aside again.
    tabNav()->popViewControllerAnimated(false);
    t::advance(1);
    EXPECT_FALSE(shownNotice(kContact));
    EXPECT_EQ(notice(kContact), nameOf(kContact) + "(1)");
}

}  // namespace
}  // namespace chatscreen
