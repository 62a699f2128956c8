// A clip survives the run being killed while it streams. A child (this binary run again as a
// driver) opens a chat on the test's home, holds the talk button and reports each voice piece
// the fake server got; it is killed by SIGKILL right after the first one, and the store it
// leaves holds the clip once, still marked as being sent.
#include <cstdlib>
#include <sstream>
#include <thread>

#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/Log.h"
#include "tests/Classes/UI/UIMessage/ChatPttFixture.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/TestEnvironment.h"

namespace chatscreen {
namespace {

constexpr const char* kChildEnv = "BREVIX_CHAT_PTT_CRASH_CHILD";  // the home

using testsupport::CrashDriver::report;

// The driver's chat: the fixture's set-up without a test around it.
class Driver : public ChatPttTest {
public:
    void TestBody() override {}
    using ChatPttTest::hold;
    using ChatPttTest::logIn;
    using ChatPttTest::openWith;
    using ChatPttTest::press;
    using ChatPttTest::SetUp;
    using ChatPttTest::storedClips;
    using ChatPttTest::voicePackets;
};

[[noreturn]] void drive(const std::string& home, int fd) {
    // What the per-test set-up gives every test.
    ::setenv("BREVIX_HOME", home.c_str(), 1);
    pf::HomeFolder::setRoot(home);
    pf::HomeFolder::prepare();
    pf::Settings::set("AudioDevice", "virtual");
    pf::RunLoop::main();
    pf::log::setLevel("error");
    Driver d;
    d.SetUp();
    d.logIn();
    d.openWith(kContact);
    d.press();
    size_t reported = 0;
    for (int step = 0; step < 200; ++step) {
        d.hold(50);
        const auto pieces = d.voicePackets();
        for (; reported < pieces.size(); ++reported) {
            const auto clips = d.storedClips();
            // The store's folder goes by the account.
            report(fd, "piece " + std::to_string(reported + 1) + " " +
                           (clips.empty() ? std::string("-") : std::to_string(clips[0]->svrid)) + " " +
                           ZrDataCenter::GetInstance().uin().value_or(""));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    report(fd, "done");
    std::_Exit(0);
}

[[maybe_unused]] const bool kDriven = testsupport::CrashDriver::runIfRequested(kChildEnv, drive);

TEST(ChatPttCrashTest, AClipKilledAfterItsFirstPieceIsStoredOnce) {
    const std::string home = testsupport::homePath() + "/child";
    pf::Files::createDirectories(home);
    const auto run = testsupport::CrashDriver::runAndKill(kChildEnv, home, 1, true);
    ASSERT_TRUE(run.killed);
    ASSERT_EQ(run.lines.size(), 1u);
    ASSERT_TRUE(run.lines[0].starts_with("piece 1 ")) << run.lines[0];
    // The child had stored the clip before the piece left.
    std::istringstream line(run.lines[0].substr(std::string("piece 1 ").size()));
    std::string svrid, uin;
    line >> svrid >> uin;
    ASSERT_NE(svrid, "-");

    // The next run on that home.
    pf::RunLoop::main().reset();
    pf::Singletons::reset();
    pf::HomeFolder::setRoot(home);
    ZrDataCenter::initData();
    ZrDataCenter::GetInstance().setUin(uin);
    ZrDataCenter::GetInstance().setMobile(std::string(storetest::kOwnMobile));
    int found = 0;
    for (const auto& m : ZrDataCenter::GetInstance().getMessagesWithMobilePageIsGroup(std::string(kContact), -1, false)) {
        if (m->contentType != E::kTypeVoice) continue;
        ++found;
        EXPECT_EQ(std::to_string(m->svrid), svrid);
        EXPECT_EQ(m->flag, E::kFlagSent);
        EXPECT_EQ(m->state, E::kStateSending);
    }
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace chatscreen
