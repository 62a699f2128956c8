// The sync settings screen over the real engine, the loopback servers and the recorder's
// SQLite file: the account header, the rows, logout and the account switch.
#include "Classes/UI/Sync/VellOstrelSettingViewController.h"

#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Sync/VellOstrelLocalRemind.h"
#include "Classes/UI/Sync/VellOstrelLogViewController.h"
#include "Classes/UI/Sync/VellOstrelLoginViewControllerV2.h"
#include "Classes/UI/Sync/VellOstrelRegularRemindViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/Settings.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

using namespace pf::ui;
using namespace synctest;
using Settings = VellOstrelSettingViewController;

namespace {

class SettingScreenTest : public SyncLoginScreenTest {
protected:
    void login(const std::string& account, bool mobile) {
        VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
            account, "secret", std::nullopt, std::nullopt, mobile, mobile ? std::optional<std::string>("+86") : std::nullopt);
        ASSERT_TRUE(waitFor("LoginSuccess"));
    }
    // The settings screen on top of the backup screen.
    std::shared_ptr<Settings> open() {
        backup = std::make_shared<VellOstrelSyncViewController>();
        backup->setTitle("备份");
        nav = NvNavigationController::withRootViewController(backup);
        window->setRootViewController(nav);
        settle();
        auto screen = std::make_shared<Settings>();
        nav->pushViewControllerAnimated(screen, false);
        settle();
        return screen;
    }
    static std::string detail(Settings& s, int row) {
        auto cell = s.tableView()->cellForRowAtIndexPath({0, row});
        return cell ? cell->detailTextLabel()->text() : "?";
    }
    bool sheetShows(const std::string& button) { return t::findViewByText(button, nullptr) != nullptr; }
};

TEST_F(SettingScreenTest, TheHeaderTellsTheAccountAndItsLastBackup) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "设置");
    EXPECT_EQ(Settings::accountLines(), (std::vector<std::string>{"设置帐号"}));
    EXPECT_TRUE(t::findViewByText("设置帐号", window.get()));
    EXPECT_FALSE(t::findViewByText("注销帐号", window.get())) << "no logout without an account";
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);

    login("10001", false);
    EXPECT_EQ(Settings::accountLines(), (std::vector<std::string>{"Vell帐号: 10001", "暂无备份"}));
    auto& recorder = VellOstrelEngineLogRecorder::sharedInstance();
    ASSERT_TRUE(recorder.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount("10001", 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(Settings::accountLines()[1], "暂无备份") << "a failed backup is no backup";
    ASSERT_TRUE(recorder.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount("10001", 0, 0, 3, 0, 0, 0));
    const auto last = recorder.lastBackupTimeOnUIN("10001");
    ASSERT_TRUE(last);
    EXPECT_EQ(Settings::accountLines()[1], "上次备份时间 : " + pf::DateFormatter("yyyy-MM-dd HH:mm").format(last->seconds));

    login("+8613800000000", true);
    EXPECT_EQ(Settings::accountLines()[0], "手机帐号: 13800000000");
}

TEST_F(SettingScreenTest, RowsFollowTheSystemAndTheReminders) {
    login("10001", false);
    auto screen = open();
    EXPECT_EQ(screen->cellTitles(), (std::vector<std::string>{"同步记录", "定时提醒"}));
    EXPECT_EQ(detail(*screen, 1), "") << "reminders off: no detail";
    auto first = std::dynamic_pointer_cast<NvTableViewCustomCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first && first->lineImageView());
    EXPECT_FALSE(first->lineImageView()->frame().isEmpty()) << "the first of two rows has its separator";
    VellOstrelLocalRemind::setLocalRemind(true);
    nav->pushViewControllerAnimated(std::make_shared<NvCommonController>(), false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(detail(*screen, 1), "半个月提醒1次");

    ASSERT_TRUE(t::selectRow(*screen->tableView(), {0, 0}));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<VellOstrelLogViewController>(top()));
    nav->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(t::selectRow(*screen->tableView(), {0, 1}));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<VellOstrelRegularRemindViewController>(top()));
    nav->popViewControllerAnimated(false);
    settle();

    // On 4.0 only the history row, drawn as the only row.
    pf::Settings::set("DeviceSystemVersion", "4.0");
    screen->tableView()->reloadData();
    t::runUntilIdle();
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    auto only = std::dynamic_pointer_cast<NvTableViewCustomCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(only);
    ASSERT_TRUE(only->lineImageView());
    EXPECT_TRUE(only->lineImageView()->frame().isEmpty()) << "the only row has no separator";
}

TEST_F(SettingScreenTest, LogoutAsksThenClearsAndCloses) {
    login("10001", false);
    auto screen = open();
    const std::string path = testsupport::homePath() + "/sync-settings.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    keep(path, "sync-settings.png");
    {
        // The FAQ mark lies on the bar button's own frame: around the mark the button shows through,
        // as it does beside the mark.
        auto shot = Renderer::renderScreen();
        auto faq = std::dynamic_pointer_cast<Button>(screen->navigationItem()->rightBarButtonItem()->customView());
        ASSERT_TRUE(faq && faq->imageView());
        const auto mark = faq->imageView()->convertRectToView(faq->imageView()->bounds(), nullptr);
        const auto button = faq->convertRectToView(faq->bounds(), nullptr);
        const double s = shot->scale();
        auto at = [&](double x, double y) { return shot->pixelARGB(int(x * s), int(y * s)); };
        for (double y : {mark.minY() + 1.5, mark.maxY() - 1.5}) {
            const uint32_t corner = at(mark.minX() + 1.5, y), beside = at(button.minX() + 4, y);
            int d = 0;
            for (int k = 0; k < 24; k += 8) d += std::abs(int((corner >> k) & 0xFF) - int((beside >> k) & 0xFF));
            EXPECT_LT(d, 20) << "at y " << y;
        }
    }
    auto logout = t::findViewByText("注销帐号", window.get());
    ASSERT_TRUE(logout);
    const auto rect = logout->convertRectToView(logout->bounds(), nullptr);
    EXPECT_GT(testsupport::pixelsNear(*Renderer::renderScreen(), rect, 0xc8303a), int(rect.width() * rect.height()));

    t::tap(*logout);
    settle();
    ASSERT_TRUE(t::answerAlert("取消"));
    settle();
    EXPECT_TRUE(VellOstrelEngine::defaultOstrelEngine().isLogon());
    EXPECT_EQ(top(), screen);
    t::tap(*t::findViewByText("注销帐号", window.get()));
    settle();
    ASSERT_TRUE(t::answerAlert("注销"));
    settle();
    EXPECT_FALSE(VellOstrelEngine::defaultOstrelEngine().isLogon());
    EXPECT_EQ(VellOstrelUtil::sharedInstance().account(), std::nullopt);
    EXPECT_EQ(takeAlert(), "注销成功");
    EXPECT_EQ(top(), backup);
}

TEST_F(SettingScreenTest, TheSwitchOffersTheOtherKindOfAccount) {
    struct Case {
        std::string account;
        bool mobile;
        const char* offer;
        int loginType;
    } cases[] = {{"+8613800000000", true, "使用Vell帐号", 1}, {"10001", false, "使用手机号", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offer);
        login(c.account, c.mobile);
        auto screen = open();
        t::tap(*t::findViewByText(c.mobile ? "手机帐号: 13800000000" : "Vell帐号: 10001", window.get()));
        settle();
        ASSERT_TRUE(sheetShows(c.offer));
        ASSERT_TRUE(t::answerAlert(c.offer));
        settle();
        EXPECT_FALSE(VellOstrelEngine::defaultOstrelEngine().isLogon());
        auto login = std::dynamic_pointer_cast<VellOstrelLoginViewControllerV2>(top());
        ASSERT_TRUE(login);
        EXPECT_EQ(login->logintAccountType(), c.loginType);
    }
    // Not logged on: the header opens the login at once.
    auto screen = open();
    t::tap(*t::findViewByText("设置帐号", window.get()));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<VellOstrelLoginViewControllerV2>(top()));
}

}  // namespace
