// The subscription tool's install page over the real plug-in manager (its requests to the
// recording engine): a switch per plug-in, and removal that switches everything off first.
#include "Classes/UI/Tools/NvToolViewManageDetailController.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Classes/UI/Tools/NvToolFootView.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/MessagingFakes.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using Detail = NvToolViewManageDetailController;
using Flags = NvToolInstalledManager;

// Feeds a plug-in list straight into the manager, pushes the detail page onto a navigation stack
// in a test window, then works it by taps. What a tap did is read in two places: the requests the
// recording engine keeps in `sent`, and the local state of the manager's plug-in nodes. A test
// calls list before open, so the entries are there when the page is shown. The clock is manual, so
// time passes only where a test runs or advances it.
class SubscriptionPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        engine = testsupport::MessagingFakes::installProtocolEngine();
        store = testsupport::MessagingFakes::installDataCenter();
        window = t::makeScreen();
    }
    // Takes the account source back, so the lambda set in SetUp does not answer for a later test.
    void TearDown() override { NvFileManager::setUinSource(nullptr); }

    static NvPluginManager& plugins() { return NvPluginManager::GetInstance(); }
    // Plays the server's answer to a list request. The first `switchedOn` entries get status 1 and
    // the rest 0: list(3, 1) gives ids "900", "901" and "902" with states 1, 0, 0.
    static void list(int count, int switchedOn) {
        pf::Array entries;
        for (int i = 0; i < count; ++i)
            entries.push_back(pf::Dict{{"pluginUuid", 100 + i},
                                       {"pluginId", std::to_string(900 + i)},
                                       {"pluginName", "订阅" + std::to_string(i)},
                                       {"pluginStatus", i < switchedOn ? 1 : 0}});
        plugins().respGetPluginList(pf::Dict{{"plugincmd", "pluginList"}, {"plugins", entries}}, nullptr);
    }
    void open() {
        page = std::make_shared<Detail>();
        // The tool name goes in before the push, so the page knows which tool it stands for when
        // its view is built.
        page->setToolName(Flags::kPlugInfo);
        nav = NvNavigationController::withRootViewController(std::make_shared<NvCommonController>());
        window->setRootViewController(nav);
        t::runUntilIdle();
        nav->pushViewControllerAnimated(page, false);
        t::runUntilIdle();
    }
    // Plug-in rows are in section 1. The result is null when the table has no cell for the row, so
    // callers assert on it before use.
    std::shared_ptr<pf::ui::Switch> toggle(int row) const {
        auto cell = page->tableView()->cellForRowAtIndexPath({1, row});
        return cell ? t::findViewOfClass<pf::ui::Switch>(cell.get()) : nullptr;
    }
    // Collects the states in the order the request lists the plug-ins, so a test can compare the
    // whole request with one vector.
    static std::vector<int> sentStates(const pf::Value& arg) {
        std::vector<int> states;
        for (const auto& p : arg["plugins"].asArray()) states.push_back(int(p["pluginLocalStatus"].toInt()));
        return states;
    }

    std::shared_ptr<testsupport::FakeProtocolEngine> engine;
    std::shared_ptr<testsupport::FakeDataCenter> store;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<Detail> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(SubscriptionPageTest, EachPluginHasItsOwnSwitch) {
    list(3, 1);
    open();
    ASSERT_EQ(page->tableView()->numberOfSections(), 2);
    ASSERT_EQ(page->tableView()->numberOfRowsInSection(1), 3);
    EXPECT_EQ(SMSCircularProgressView::sharedInstance().isStarted(), false) << "a list is there: no pull";
    for (int row = 0; row < 3; ++row) {
        auto s = toggle(row);
        ASSERT_TRUE(s) << row;
        // The tag carries the row's position. The stray switches at the end of this test rely on
        // the same rule.
        EXPECT_EQ(s->tag(), Detail::kPluginTagBase + row);
        EXPECT_EQ(s->isOn(), row == 0);
        EXPECT_EQ(page->tableView()->cellForRowAtIndexPath({1, row})->textLabel()->text(), "订阅" + std::to_string(row));
    }

    const std::string path = testsupport::homePath() + "/tool-subscription.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    // A second copy for looking at by hand, made only when the variable is set. Its result is not
    // checked, so a bad folder does not fail the test.
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR"))
        t::saveScreenshot(std::string(keep) + "/tool-subscription.png");
    auto shot = pf::gfx::Image::imageWithData(pf::Files::read(path).value_or(pf::Data{}), 2);
    ASSERT_TRUE(shot);
    // The green state text in the head, and the red remove button below the white start button.
    EXPECT_GT(testsupport::pixelsNear(*shot, {99, 64 + 23, 60, 18}, 0x138A00), 20);
    // The button's frame is in the foot view's coordinates. With a null target it is converted to
    // the window's, which are those of the screenshot.
    const auto foot = page->footView()->convertRectToView(page->footView()->pUnInstallBtn()->frame(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, {foot.minX() + 20, foot.minY() + 4, 60, 8}, 0xC8303A), 200);

    // Requests already sent while the page opened are left out by counting from here.
    const size_t before = engine->sent.size();
    // Row 2 started switched off, so this tap turns it on. Exactly one request may follow, and its
    // first plug-in must be "902".
    t::tap(*toggle(2));
    ASSERT_EQ(engine->sent.size(), before + 1);
    EXPECT_EQ(engine->sent.back().arg["plugins"].asArray()[0]["pluginId"], pf::Value("902"));
    EXPECT_TRUE(plugins().getPluginList()[2]->pluginLocalStatus());
    // A switch whose tag is no plug-in position is ignored.
    for (int tag : {Detail::kPluginTagBase - 1, Detail::kPluginTagBase + 3, 7}) {
        auto stray = std::make_shared<pf::ui::Switch>();
        stray->setTag(tag);
        page->pluginStatusChange(pf::Value(stray));
    }
    EXPECT_EQ(engine->sent.size(), before + 1);
}

TEST_F(SubscriptionPageTest, RemovingTheToolSwitchesEverythingOffFirst) {
    list(2, 2);
    open();
    t::tap(*page->footView()->pUnInstallBtn());
    auto alert = t::findViewOfClass<pf::ui::AlertView>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Detail::kTagRemoveSubscription);
    EXPECT_EQ(alert->message(), "卸载后，自动关闭订阅消息以及清除订阅内容");
    // Cancelling comes first, to show that the question alone leaves the tool installed. The
    // button is then tapped again for the real removal.
    ASSERT_TRUE(t::answerAlert("取消"));
    t::runUntilIdle();
    EXPECT_TRUE(Flags::sharedInstance().isPlugInfoInstalled());

    const size_t before = engine->sent.size();
    t::tap(*page->footView()->pUnInstallBtn());
    ASSERT_TRUE(t::answerAlert("好的"));
    t::runUntilIdle();
    EXPECT_EQ(pf::UserDefaults::standard().string(Flags::kPlugInfo), "uninstall");
    // Removal may send more than one request, so only a lower bound is checked here and the
    // content is read from the last one.
    ASSERT_GE(engine->sent.size(), before + 1);
    // The last request (closing the function) carries every plug-in, switched off.
    EXPECT_EQ(sentStates(engine->sent.back().arg), (std::vector<int>{0, 0}));
    for (const auto& node : plugins().getPluginList()) EXPECT_FALSE(node->pluginLocalStatus());
    EXPECT_EQ(plugins().getAllUnReadPluginCount(), 0);
    // The flag and the requests are checked at once, but the table and the foot buttons only after
    // this wait on the manual clock.
    t::advance(0.6);
    EXPECT_EQ(page->tableView()->numberOfSections(), 1) << "the plug-in rows go with the tool";
    EXPECT_FALSE(page->footView()->pInstallBtn()->isHidden());
}

}  // namespace
