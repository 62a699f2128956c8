// The update prompt of an outdated jailbreak edition, asked of the fake call-log service over
// the loopback: the version query goes out at launch and an old version brings the alert,
// at most three times.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/App/BrevixAppDelegate.h"
#include "Classes/Common/Util/NvTools/Jailbroken.h"
#include "Classes/Kernel/Dialup/MiddlewareClass.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/FakeCallLogDaemon.h"
#include "tests/support/NumLocationFixture.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;

class JailbreakEditionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(daemon.start());
        pf::Settings::set("CallLogDaemonFirstPort", int64_t(daemon.port()));
        pf::Settings::set("CallLogDaemonLastPort", int64_t(daemon.port()));
        const std::string root = testsupport::homePath() + "/root";
        std::filesystem::create_directories(root + "/usr/libexec");
        testsupport::writeFileBytes(root + "/usr/libexec/NvServer", {1});
        Jailbroken::setCheckedRoot(root);
        window = t::makeScreen();
    }
    void TearDown() override { Jailbroken::setCheckedRoot(""); }
    // Asks the version once, as at launch; true when the update prompt came up (and is closed).
    bool prompted(int32_t version) {
        daemon.setVersion(version);
        auto delegate = std::make_shared<BrevixAppDelegate>();
        const size_t before = daemon.requests().size();
        delegate->checkAndUpdateBreakVersion();
        EXPECT_TRUE(daemon.waitForRequests(before + 1));
        EXPECT_EQ(daemon.requests().back().type, MiddlewareClass::kVersionQuery);
        const bool shown = pf::RunLoop::main().runUntil(
            [] { return t::findViewByText("您安装的越狱插件功能有更新，为了您使用插件能有更好的体验，我们建议您立刻跳转升级") != nullptr; }, 1.0);
        if (shown) t::answerAlert("之后再说");
        return shown;
    }

    testsupport::FakeCallLogDaemon daemon;
    std::shared_ptr<pf::ui::Window> window;
};

TEST_F(JailbreakEditionServiceTest, AnOldVersionBringsThePromptAtMostThrice) {
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_TRUE(prompted(537032852));
    EXPECT_EQ(defaults.string("kJailbroken_IsNewVersion"), "NO");
    EXPECT_TRUE(prompted(1000));
    EXPECT_TRUE(prompted(12));
    EXPECT_FALSE(prompted(5));  // three times already
    EXPECT_FALSE(prompted(2001));
    EXPECT_EQ(defaults.string("kJailbroken_IsNewVersion"), "YES");
    EXPECT_EQ(defaults.integer("kJailbroken_NewVersionAlertCount"), 0);
    EXPECT_TRUE(prompted(1000));  // counted afresh after a current version
}

}  // namespace
