// The settings row of the sync screens and the panels beside the settings screen: the about
// panel, the scenes list, the clear-address-book panel and the application-lock panel.
#include <gtest/gtest.h>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Sync/VellOstrelAboutView.h"
#include "Classes/UI/Sync/VellOstrelApplicableSceneWordsView.h"
#include "Classes/UI/Sync/VellOstrelClearContactView.h"
#include "Classes/UI/Sync/VellOstrelConfigureLockPasswordView.h"
#include "Classes/UI/Sync/VellOstrelSettingTableViewCell.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/Sync/SyncLoginScreenRig.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

class SettingPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        window->setBackgroundColor(Color::whiteColor());
    }
    static std::shared_ptr<const pf::gfx::Image> icon(const std::string& name) {
        return ObrImagePool::defaultPool().IconImageForNameCache(name, true);
    }
    std::shared_ptr<Window> window;
};

TEST_F(SettingPanelsTest, SettingsRowPlacesItsPartsAndCentresThemOnANewFrame) {
    auto cell = std::make_shared<VellOstrelSettingTableViewCell>(TableViewCellStyle::Default, "row");
    cell->setFrame(Rect{0, 0, 320, 44});
    const auto picture = icon("ChatView/zr_signup_checkbox_2.png");
    cell->setTitleWithIconImage("同步记录", picture);
    cell->setDetailTitleWithSubIconImage("每周", picture);
    cell->setWarn("ignored");
    cell->layoutIfNeeded();
    const Rect iconFrame = cell->iconImageView()->frame();
    EXPECT_DOUBLE_EQ(iconFrame.x(), 15);
    EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().x(), iconFrame.maxX() + 4);
    EXPECT_EQ(cell->titleLabel()->textColor(), Color::blackColor());
    EXPECT_EQ(cell->titleLabel()->font()->pointSize(), 18);
    EXPECT_DOUBLE_EQ(cell->detailTitleLabel()->frame().maxX(), 285) << "the detail ends at 285";
    EXPECT_EQ(cell->detailTitleLabel()->textColor(), Color::grayColor());
    EXPECT_LE(cell->subIconImageView()->frame().maxX(), cell->detailTitleLabel()->frame().x());
    EXPECT_FALSE(cell->warnLabel()) << "a warning shows nothing";
    for (const auto& v : {std::static_pointer_cast<View>(cell->iconImageView()), std::static_pointer_cast<View>(cell->titleLabel()),
                          std::static_pointer_cast<View>(cell->detailTitleLabel())})
        EXPECT_NEAR(v->frame().y() + v->frame().height() / 2, 22, 0.5);
    cell->setFrame(Rect{0, 0, 320, 80});
    cell->layoutIfNeeded();
    EXPECT_NEAR(cell->titleLabel()->frame().y() + cell->titleLabel()->frame().height() / 2, 40, 0.5) << "re-centred";

    auto plain = std::make_shared<VellOstrelSettingTableViewCell>(TableViewCellStyle::Default, "row");
    plain->setFrame(Rect{0, 0, 320, 44});
    plain->setTitle("定时提醒");
    EXPECT_DOUBLE_EQ(plain->titleLabel()->frame().x(), 15) << "without an icon the title starts at 15";

    const std::vector<std::shared_ptr<View>> parts = {cell->iconImageView(), cell->titleLabel(), cell->detailTitleLabel(),
                                                      cell->subIconImageView()};
    cell->prepareForReuse();
    for (const auto& part : parts) EXPECT_FALSE(part->superview()) << "reuse removes every part";
    EXPECT_FALSE(cell->titleLabel());
    EXPECT_FALSE(cell->iconImageView());
    EXPECT_FALSE(cell->detailTitleLabel());
    EXPECT_FALSE(cell->subIconImageView());
}

TEST_F(SettingPanelsTest, ScenesListTakesItsWidestLineAndTotalHeight) {
    auto scenes = VellOstrelApplicableSceneWordsView::initWithMessageAndMessage("短", "一行更长一些的文字");
    const auto& lines = scenes->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->text(), "   适用场景：");
    EXPECT_EQ(lines[0]->font()->fontName(), pf::gfx::Font::fontWithNameSize("Helvetica-Bold", 14)->fontName());
    EXPECT_EQ(lines[1]->text(), "● 短");
    EXPECT_EQ(lines[2]->text(), "● 一行更长一些的文字");
    EXPECT_DOUBLE_EQ(lines[2]->frame().y(), lines[1]->frame().maxY() + 4);
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l->frame().width());
    EXPECT_DOUBLE_EQ(scenes->frame().width(), widest);
    EXPECT_DOUBLE_EQ(scenes->frame().height(), lines[2]->frame().maxY());
    EXPECT_EQ(VellOstrelApplicableSceneWordsView::initWithMessage({})->lines().size(), 1u);
}

TEST_F(SettingPanelsTest, ClearPanelFollowsTheUnbackedCountAndWaits) {
    auto panel = VellOstrelClearContactView::create(Rect{0, 0, 320, 416});
    EXPECT_FALSE(panel->isBackup());
    EXPECT_EQ(panel->noteLabel()->text(), "建议先确认云端通讯录是否完整，以免丢失");
    EXPECT_EQ(panel->backupButton()->currentTitle(), "查看云端通讯录");
    panel->setNumOfContacts(7);
    EXPECT_TRUE(panel->isBackup());
    EXPECT_EQ(panel->noteLabel()->text(), "有7个联系人未备份，建议先备份，以免丢失");
    EXPECT_EQ(panel->backupButton()->currentTitle(), "备份全部通讯录");
    panel->setNumOfContacts(0);
    EXPECT_FALSE(panel->isBackup());
    EXPECT_EQ(panel->backupButton()->currentTitle(), "查看云端通讯录");
    const auto& scenes = panel->scenesView()->lines();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]->text(), "● 手机不用了，转给他人");
    EXPECT_EQ(scenes[2]->text(), "● 先清空，好以云端通讯录为标准覆盖本机");

    panel->startWaite();
    ASSERT_TRUE(panel->waitingView());
    EXPECT_TRUE(panel->waitingView()->isAnimating());
    EXPECT_TRUE(panel->waitingView()->isDescendantOfView(panel->backupButton().get()));
    EXPECT_FALSE(panel->backupButton()->isEnabled());
    EXPECT_FALSE(panel->clearButton()->isEnabled());
    panel->startWaite();
    EXPECT_EQ(panel->backupButton()->subviews().size(), 3u) << "one spinner only (title, image and spinner)";
    panel->stopWaite();
    EXPECT_FALSE(panel->waitingView());
    EXPECT_TRUE(panel->backupButton()->isEnabled());
    EXPECT_TRUE(panel->clearButton()->isEnabled());
}

TEST_F(SettingPanelsTest, LockPanelFollowsTheLockFlag) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(VellOstrelConfigureLockPasswordView::kLockFlag, false);
    auto panel = VellOstrelConfigureLockPasswordView::create(Rect{0, 0, 320, 416});
    EXPECT_EQ(panel->lockButton()->currentTitle(), "开启本机软件锁");
    EXPECT_TRUE(panel->changeCodeButton()->isHidden());
    EXPECT_GT(panel->scenesView()->frame().y(), panel->lockButton()->frame().maxY());
    const double scenesOff = panel->scenesView()->frame().y();
    defaults.set(VellOstrelConfigureLockPasswordView::kLockFlag, true);
    EXPECT_EQ(panel->lockButton()->currentTitle(), "开启本机软件锁") << "only updateLocation reads the flag";
    panel->updateLocation();
    EXPECT_EQ(panel->lockButton()->currentTitle(), "关闭本机软件锁");
    EXPECT_FALSE(panel->changeCodeButton()->isHidden());
    EXPECT_EQ(panel->changeCodeButton()->currentTitle(), "更改锁定码");
    EXPECT_GT(panel->changeCodeButton()->frame().y(), panel->lockButton()->frame().maxY());
    EXPECT_GT(panel->scenesView()->frame().y(), scenesOff) << "the scenes move below the second button";
    EXPECT_EQ(panel->scenesView()->lines()[1]->text(), "● 丢手机，他人无法解锁，确保云端资料安全");
    EXPECT_EQ(panel->scenesView()->lines()[2]->text(), "● 手机借人玩，保护本机资料不被盗用、清除");
    window->addSubview(panel);
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/sync-lock-panel.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    synctest::keep(path, "sync-lock-panel.png");
    defaults.set(VellOstrelConfigureLockPasswordView::kLockFlag, false);
}

TEST_F(SettingPanelsTest, AboutPanelAndTheClearPanelOnScreen) {
    auto about = VellOstrelAboutView::create(Rect{0, 0, 320, 416});
    EXPECT_EQ(about->ProtocalButton()->currentTitle(), pf::Bundle::localizedString("nsPrivateProtocolButton"));
    EXPECT_NE(about->ProtocalButton()->currentTitle(), "nsPrivateProtocolButton") << "the key has its text";
    EXPECT_NE(about->groupLabel()->text().find(pf::Settings::string(VellOstrelAboutView::kGroupNumberSetting)),
              std::string::npos);
    EXPECT_TRUE(about->UpdateButton()->backgroundImageForState(ControlState::Normal));
    EXPECT_NE(about->UpdateButton()->backgroundImageForState(ControlState::Highlighted),
              about->UpdateButton()->backgroundImageForState(ControlState::Normal));
    EXPECT_TRUE(about->KefuButton());
    EXPECT_FALSE(about->WhatIsNewButton());
    EXPECT_FALSE(about->AppCenterButton());
    window->addSubview(about);
    t::runUntilIdle();
    std::string path = testsupport::homePath() + "/sync-about-panel.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    synctest::keep(path, "sync-about-panel.png");
    auto shot = Renderer::renderScreen();
    EXPECT_GT(testsupport::pixelsNear(*shot, about->UpdateButton()->convertRectToView(about->UpdateButton()->bounds(), nullptr),
                                      0x328cbe),
              1000)
        << "the blue update button";
    about->removeFromSuperview();

    auto panel = VellOstrelClearContactView::create(Rect{0, 0, 320, 416});
    panel->setNumOfContacts(12);
    window->addSubview(panel);
    t::runUntilIdle();
    path = testsupport::homePath() + "/sync-clear-panel.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    synctest::keep(path, "sync-clear-panel.png");
}

}  // namespace
