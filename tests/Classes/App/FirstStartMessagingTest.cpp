// The application's own start-up on a home made for the relay, the first time it runs there
// (the guide shows, and goes when swiped to its end): it logs in, and what the peer sends is
// received and shown in the inbox, with no restart. The peer is a chat_driver child process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIBase/Widget/InitUIContentController.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/App/RelayPeerFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;

// On the real clock, bounded wide enough for a loaded machine.
bool waitUntil(const std::function<bool()>& condition) {
    return pf::RunLoop::main().runUntil(condition, testsupport::ChildProcess::kPatience);
}

class FirstStartMessagingTest : public RelayPeerTest {
protected:
    static pf::ui::Application& app() { return pf::ui::Application::sharedApplication(); }
};

TEST_F(FirstStartMessagingTest, AFreshHomeReceivesThePeersTextInTheInboxWithoutARestart) {
    auto delegate = std::make_shared<BrevixAppDelegate>();
    app().setDelegate(delegate);
    ASSERT_TRUE(app().launchWithOptions());
    ASSERT_TRUE(delegate->bShowGuid());
    // The user pulls the guide's last page on; the guide goes by itself.
    auto guide = delegate->guidController();
    ASSERT_TRUE(guide);
    guide->setContentOffsetAnimated({InitUIContentController::kFinishOffset + 40, 0}, false);
    ASSERT_TRUE(waitUntil([&] { return !delegate->guidController(); }));
    auto& state = ZrApplicationState::GetInstance();
    ASSERT_TRUE(waitUntil([&] { return state.bLoginOK(); }));

    runPeer();
    ASSERT_GE(peerProcess->waitForLine([](const std::string& l) { return l == "login"; }), 0);
    peerProcess->send("text " + own.mobile + " 第一次启动也收到");

    const auto received = [&] {
        for (const auto& m : ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(peer.mobile, -1, false))
            if (m->flag == ZrMessageEntity::kFlagReceived && m->content == "第一次启动也收到") return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(received)) << "the first start received nothing";
    delegate->handleNewMessagePushRecived();
    ASSERT_TRUE(waitUntil([] { return t::findViewByText("第一次启动也收到") != nullptr; }));
    // The peer hears that the text was delivered.
    EXPECT_GE(peerProcess->waitForLine([](const std::string& l) { return l.starts_with("state "); }), 0);
    const std::string path = testsupport::homePath() + "/first-start-inbox.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/first-start-inbox.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
