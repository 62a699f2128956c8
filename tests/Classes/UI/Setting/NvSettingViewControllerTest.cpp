// The settings root: its rows with or without the jailbreak edition, the values and badges
// the rows read, the own card header, the registration prompt, the head-image viewer, the
// addresses of the rows and a screenshot of the registered root.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Common/Util/NvTools/Jailbroken.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Setting/NvAboutViewController.h"
#include "Classes/UI/Setting/NvAccountManagerViewController.h"
#include "Classes/UI/Setting/NvBreakVersionSettingViewController.h"
#include "Classes/UI/Setting/NvCurrentStateViewController.h"
#include "Classes/UI/Setting/NvPlennSettingViewController.h"
#include "Classes/UI/Setting/NvSettingViewController.h"
#include "Classes/UI/Setting/NvTeleSettingsViewController.h"
#include "Classes/UI/Setting/NvTotalFlowViewController.h"
#include "Classes/UI/UIBase/Widget/InitUIContentController.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/Setting/SettingScreensFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/SwipeCheck.h"

namespace {

using namespace settingtest;
using pf::ui::IndexPath;
using testsupport::MessagingFakes;

std::string version() { return pf::Bundle::infoValue("CFBundleVersion").toString(); }

class SettingRootTest : public SettingScreenTest {
protected:
    void SetUp() override {
        SettingScreenTest::SetUp();
        Jailbroken::setCheckedRoot(testsupport::homePath() + "/root");
        contacts->card = std::make_shared<BusinessCardDTO>();
        contacts->card->setMobile(kOwn);
        contacts->card->setNickname("小明");
    }
    void installEdition() {
        std::filesystem::create_directories(testsupport::homePath() + "/root/usr/libexec");
        std::ofstream(testsupport::homePath() + "/root/usr/libexec/NvServer") << "x";
    }
    std::shared_ptr<NvSettingViewController> open() { return screen = show(std::make_shared<NvSettingViewController>()); }
    // The row's cell as the table draws it now.
    std::shared_ptr<NvSettingTableViewCell> cell(int section, int row) {
        auto& table = *screen->contentTableView();
        return std::dynamic_pointer_cast<NvSettingTableViewCell>(screen->tableViewCellForRowAtIndexPath(table, {section, row}));
    }
    std::string value(int section, int row) { return cell(section, row)->rightLabel()->text(); }
    static bool badgeShown(pf::ui::TableViewCell& c, int tag) {
        auto badge = c.contentView()->viewWithTag(tag);
        return badge && badge->alpha() > 0 && !badge->isHidden();
    }
    void tapRow(int section, int row) {
        auto& table = *screen->contentTableView();
        table.scrollToRowAtIndexPathAtScrollPositionAnimated({section, row}, pf::ui::TableViewScrollPosition::Middle, false);
        t::runUntilIdle();
        ASSERT_TRUE(t::selectRow(table, {section, row}));
        settle();
    }
    std::shared_ptr<NvSettingViewController> screen;
};

TEST_F(SettingRootTest, TheSettingsRowsDependOnTheJailbreakEditionAtCreation) {
    open();
    EXPECT_EQ(screen->dataSource().size(), 4u);
    EXPECT_EQ(screen->dataSource().at("section_2"), (std::vector<std::string>{"基本设置", "工具管理", "Plenn设置", "流量统计"}));
    tapRow(2, 3);
    EXPECT_TRUE(top<NvTotalFlowViewController>());
    back();

    installEdition();
    EXPECT_EQ(screen->dataSource().at("section_2").size(), 4u) << "the list is fixed once made";
    open();
    EXPECT_EQ(screen->dataSource().at("section_2"),
              (std::vector<std::string>{"基本设置", "工具管理", "Plenn设置", "完整版设置", "流量统计"}));
    EXPECT_EQ(screen->dataSource().at("section_3"),
              (std::vector<std::string>{"给Brevix打分", "新功能介绍", "帮助", "关于", "反馈建议"}));
    tapRow(2, 4);
    EXPECT_TRUE(top<NvTotalFlowViewController>());
    back();

    // The full edition page needs its newer version; otherwise the upgrade offer opens the edition's page.
    std::string opened;
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("cydia", [&](const std::string& url) {
        opened = url;
        return true;
    });
    pf::Settings::set("JailbreakEditionPackage", "org.example.edition");
    tapRow(2, 3);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), NvSettingViewController::kUpgradeAlertTag);
    EXPECT_EQ(alert->title(), "温馨提示");
    ASSERT_TRUE(t::answerAlert("立刻升级"));
    settle();
    EXPECT_EQ(opened, "cydia://package/org.example.edition");
    pf::UserDefaults::standard().set("kJailbroken_IsNewVersion", true);
    tapRow(2, 3);
    EXPECT_TRUE(top<NvBreakVersionSettingViewController>());
}

TEST_F(SettingRootTest, TheStatusRowFollowsTheActivationAndTheStoredStatus) {
    open();
    struct Case {
        int state;
        std::optional<std::string> stored;
        const char* shown;
    };
    const Case cases[] = {
        {1, std::nullopt, "Hi,我正在使用Plenn和朋友们联系"},
        {1, "", "未填写"},
        {1, "开会中", "开会中"},
        {0, "开会中", "请注册通讯录后再设置"},
        {2, std::nullopt, "请注册通讯录后再设置"},
    };
    for (const auto& c : cases) {
        session->state = c.state;
        if (c.stored) pf::UserDefaults::standard().set("kSelfSig", *c.stored);
        else pf::UserDefaults::standard().remove("kSelfSig");
        EXPECT_EQ(value(0, 0), c.shown) << c.state << " " << c.stored.value_or("(absent)");
    }
}

TEST_F(SettingRootTest, TheMessagingRowShowsTheSwitchAndThePushPermission) {
    auto& app = pf::ui::Application::sharedApplication();
    auto& data = ZrDataCenter::GetInstance();
    open();
    struct Case {
        bool messaging;
        unsigned push;
        const char* shown;
    };
    const Case cases[] = {
        {true, pf::ui::RemoteNotificationType::Alert, ""},
        {true, pf::ui::RemoteNotificationType::Badge, ""},
        {true, pf::ui::RemoteNotificationType::None, "推送通知已关闭"},
        {false, pf::ui::RemoteNotificationType::None, "Plenn已关闭"},
        {false, pf::ui::RemoteNotificationType::Alert | pf::ui::RemoteNotificationType::Sound, "Plenn已关闭"},
    };
    for (const auto& c : cases) {
        data.setValueForSwitch(c.messaging, 8);
        app.registerForRemoteNotificationTypes(c.push);
        EXPECT_EQ(value(2, 2), c.shown) << c.messaging << " " << c.push;
    }

    // The permission changed in the phone's settings shows when the application comes back.
    data.setValueForSwitch(true, 8);
    app.registerForRemoteNotificationTypes(pf::ui::RemoteNotificationType::Alert);
    screen->contentTableView()->reloadData();
    t::runUntilIdle();
    auto shown = [&] {
        auto c = std::dynamic_pointer_cast<NvSettingTableViewCell>(screen->contentTableView()->cellForRowAtIndexPath({2, 2}));
        return c ? c->rightLabel()->text() : std::string("(none)");
    };
    EXPECT_EQ(shown(), "");
    app.unregisterForRemoteNotifications();
    pf::NotificationCenter::defaultCenter().postNotification("ApplicationDidBecomeActive");
    t::runUntilIdle();
    EXPECT_EQ(shown(), "推送通知已关闭");
}

TEST_F(SettingRootTest, NewBadgesStayAwayOnceTheirPageWasOpenedInThisVersion) {
    open();
    struct Row {
        int section, row;
        const char* key;
    };
    for (const Row r : {Row{2, 0, "NewFlagForBasicSetting"}, Row{3, 1, "NewFeatureVersion"}}) {
        EXPECT_TRUE(badgeShown(*cell(r.section, r.row), NvSettingViewController::kNewBadgeTag)) << r.key;
        tapRow(r.section, r.row);
        if (r.section == 2) EXPECT_TRUE(top<NvTeleSettingsViewController>());
        else EXPECT_TRUE(top<InitUIContentController>());
        EXPECT_EQ(pf::UserDefaults::standard().string(r.key), version());
        nav->popToRootViewControllerAnimated(false);
        settle();
        EXPECT_FALSE(badgeShown(*cell(r.section, r.row), NvSettingViewController::kNewBadgeTag)) << r.key;
        // A new version brings the badge back.
        pf::UserDefaults::standard().set(r.key, "0.0.1");
        EXPECT_TRUE(badgeShown(*cell(r.section, r.row), NvSettingViewController::kNewBadgeTag)) << r.key;
        pf::UserDefaults::standard().set(r.key, version());
    }
}

TEST_F(SettingRootTest, TheAboutRowShowsTheVersionOrTheUpdateBadge) {
    open();
    auto about = cell(3, 3);
    EXPECT_EQ(about->rightLabel()->text(), version());
    EXPECT_FALSE(badgeShown(*about, NvSettingViewController::kUpdateBadgeTag));

    pf::UserDefaults::standard().set("NewVersionUrl_" + version(), "http://vell.example/new.ipa");
    about = cell(3, 3);
    EXPECT_EQ(about->rightLabel()->text(), "");
    EXPECT_TRUE(badgeShown(*about, NvSettingViewController::kUpdateBadgeTag));
    // A stored address of another version is no update of this one.
    pf::UserDefaults::standard().remove("NewVersionUrl_" + version());
    pf::UserDefaults::standard().set("NewVersionUrl_0.0.1", "http://vell.example/old.ipa");
    about = cell(3, 3);
    EXPECT_EQ(about->rightLabel()->text(), version());
    EXPECT_FALSE(about->contentView()->viewWithTag(NvSettingViewController::kUpdateBadgeTag));
}

TEST_F(SettingRootTest, AReusedCellCarriesNoStaleBadge) {
    pf::UserDefaults::standard().set("NewVersionUrl_" + version(), "http://vell.example/new.ipa");
    open();
    auto& table = *screen->contentTableView();
    // Down to the end and back, reloading at every step: cells go to the pool and come back on other rows.
    std::map<const void*, std::set<std::string>> titlesOfCell;
    std::vector<double> offsets;
    for (int step = 0; step <= 12; ++step) offsets.push_back(40.0 * step);
    for (int step = 12; step >= 0; --step) offsets.push_back(40.0 * step);
    for (double y : offsets) {
        table.setContentOffset({0, y});
        t::runUntilIdle();
        table.reloadData();
        t::runUntilIdle();
        for (auto& visible : table.visibleCells()) {
            auto c = std::dynamic_pointer_cast<NvSettingTableViewCell>(visible);
            ASSERT_TRUE(c);
            const std::string title = c->nickNameLabel()->text();
            titlesOfCell[c.get()].insert(title);
            EXPECT_EQ(badgeShown(*c, NvSettingViewController::kNewBadgeTag), title == "基本设置" || title == "新功能介绍")
                << title << " at " << y;
            EXPECT_EQ(badgeShown(*c, NvSettingViewController::kUpdateBadgeTag), title == "关于") << title << " at " << y;
        }
    }
    bool aboutCellReused = false;
    for (const auto& [cell, titles] : titlesOfCell) aboutCellReused |= titles.count("关于") && titles.size() > 1;
    EXPECT_TRUE(aboutCellReused) << "the cell with the update badge showed another row too";
}

TEST_F(SettingRootTest, TheHeaderShowsTheOwnCard) {
    contacts->card->setValueForType({"女"}, 7);
    open();
    auto& header = *screen->headerView();
    EXPECT_EQ(header.telephoneString(), kOwn);
    EXPECT_EQ(header.nameString(), "小明");
    EXPECT_EQ(header.sex(), 2);
    EXPECT_TRUE(header.vellTitleLabel()->isHidden()) << "no messenger account is logged on";
    EXPECT_EQ(screen->contentTableView()->tableHeaderView(), screen->headerView());

    struct Case {
        std::optional<std::string> own;
        int state;
        const char* number;
    };
    const Case numbers[] = {{kOwn, 0, "未设置"}, {kOwn, 2, "未设置"}, {" \n", 1, "未设置"}, {std::nullopt, 1, "未设置"}, {kOwn, 1, kOwn}};
    for (const auto& c : numbers) {
        store->own = c.own;
        session->state = c.state;
        screen->refreshHeaderView();
        EXPECT_EQ(header.telephoneString(), c.number) << c.own.value_or("(none)") << " " << c.state;
    }
    for (const auto& [sex, code] : std::vector<std::pair<std::string, int>>{{"男", 1}, {"女", 2}, {"保密", 3}}) {
        contacts->card->setValueForType({sex}, 7);
        screen->refreshHeaderView();
        EXPECT_EQ(header.sex(), code) << sex;
    }
    contacts->card->setNickname("");
    contacts->card->setValueForType({}, 7);
    screen->refreshHeaderView();
    EXPECT_EQ(header.nameString(), "未命名");
    EXPECT_EQ(header.sex(), 3);
    contacts->card.reset();
    screen->refreshHeaderView();
    EXPECT_EQ(header.nameString(), "未命名");
}

TEST_F(SettingRootTest, TheHeaderOpensTheCardEditorOnlyForARegisteredNumber) {
    open();
    t::tap(*screen->headerView());
    settle();
    EXPECT_TRUE(top<BusinessCardViewController>());
    back();

    // Activated but with a number of 2 characters: the prompt, not the editor.
    store->own = "10";
    t::tap(*screen->headerView());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), NvSettingViewController::kRegisterAlertTag);
    EXPECT_EQ(alert->message(), "请注册通讯录后，再设置个人名片");
    EXPECT_EQ(screen->lastStatus(), 1u);
    EXPECT_TRUE(top<NvSettingViewController>());
    ASSERT_TRUE(t::answerAlert("以后再说"));
    settle();
    EXPECT_EQ(screen->lastStatus(), 0u);

    store->own = kOwn;
    store->canUse = false;
    t::tap(*screen->headerView());
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(screen->lastStatus(), 1u);
}

TEST_F(SettingRootTest, TheRegistrationPromptPresentsTheAccountScreenUntilItFinishes) {
    session->state = 0;
    open();
    struct Case {
        int section, row;
        const char* message;
        uint32_t status;
    };
    for (const Case c : {Case{0, 0, "请注册通讯录后，再发表你的状态", 3}, Case{2, 2, "请注册通讯录后，再进行Plenn设置", 2}}) {
        tapRow(c.section, c.row);
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(screen->lastStatus(), c.status);
        ASSERT_TRUE(t::answerAlert("现在注册"));
        settle();
        auto modal = std::dynamic_pointer_cast<pf::ui::NavigationController>(app->tab_->modalViewController());
        ASSERT_TRUE(modal);
        auto registration = std::dynamic_pointer_cast<NvRegisterViewController>(modal->topViewController());
        ASSERT_TRUE(registration);
        ASSERT_EQ(registration->delegate().get(), static_cast<NvRegisterViewControllerDelegate*>(screen.get()));
        registration->delegate()->registerFinished();
        settle();
        EXPECT_FALSE(app->tab_->modalViewController());
        EXPECT_TRUE(top<NvSettingViewController>());
    }

    // Activated, both rows open their pages.
    session->state = 1;
    tapRow(0, 0);
    EXPECT_TRUE(top<NvCurrentStateViewController>());
    back();
    tapRow(2, 2);
    EXPECT_TRUE(top<NvPlennSettingViewController>());
}

TEST_F(SettingRootTest, RowsOpenTheirPagesAndTheToolPageIsReleasedOnReturn) {
    open();
    // Settings rows are never deleted: a swipe offers no delete, here or on the account list.
    EXPECT_FALSE(testsupport::swipeOffersDelete(*screen->contentTableView(), {1, 0}));
    tapRow(1, 0);
    auto accounts = top<NvAccountManagerViewController>();
    ASSERT_TRUE(accounts);
    EXPECT_FALSE(testsupport::swipeOffersDelete(*accounts->tableView(), {0, 0}));
    back();
    tapRow(3, 3);
    EXPECT_TRUE(top<NvAboutViewController>());
    back();

    tapRow(2, 1);
    auto tools = screen->toolViewManageController();
    ASSERT_TRUE(tools);
    EXPECT_EQ(top<NvToolViewManageController>(), tools);
    // The held tool page goes when the root shows again, whatever lies above it.
    nav->pushViewControllerAnimated(std::make_shared<pf::ui::ViewController>(), false);
    settle();
    app->tab_->setSelectedIndex(0);
    settle();
    app->tab_->setSelectedIndex(3);
    settle();
    nav->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(screen->toolViewManageController());
    EXPECT_TRUE(top<NvSettingViewController>());
}

TEST_F(SettingRootTest, TheWebRowsAndTheRatingOpenAddressesFromTheSettings) {
    pf::Settings::set("SoftwareStoreHost", "store.example");
    pf::Settings::set("SoftwareStoreProductId", "123456");
    pf::Settings::set("HelpForwardHost", "help.example");
    pf::Settings::set("SupportPageHost", "support.example");
    open();
    std::string opened;
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("itms-apps", [&](const std::string& url) {
        opened = url;
        return true;
    });
    tapRow(3, 0);
    EXPECT_EQ(opened,
              "itms-apps://store.example/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=123456");

    tapRow(3, 2);
    auto help = top<WebModelController>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->title(), "帮助");
    EXPECT_EQ(help->webURL(), "http://help.example:8080/forward.jsp?bid=797");
    back();
    tapRow(3, 4);
    auto feedback = top<WebModelController>();
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->title(), "反馈建议");
    EXPECT_EQ(feedback->webURL(), "http://support.example/g/s?aid=wapsupport&fid=656&adtag=version" + version() + "/" +
                                      DeviceDetection::getDeviceName(false));
}

class HeadImageTest : public SettingRootTest {
protected:
    void SetUp() override {
        SettingRootTest::SetUp();
        // The own head image the header shows, as the card reads it from the thumbnail folder.
        contacts->bigHeadImages[kOwn] = MessagingFakes::image(60, 60);
    }
    void tapHead() {
        t::tap(*screen->headerView()->headButton());
        t::runUntilIdle();
    }
};

TEST_F(HeadImageTest, AStoredFullSizePictureShowsAtOnceWithinTheScreenSize) {
    open();
    screen->OnContactInfoChange({"CONTACT_INFO_EVENT", pf::Value(std::string(kOwn)), {}});
    contacts->originalHeadImages[kOwn] = MessagingFakes::image(640, 480);
    tapHead();
    auto viewer = screen->showHeadView();
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(viewer->showActivityIndicatorView());
    EXPECT_EQ(viewer->finialImage()->size().width, 320);
    EXPECT_EQ(viewer->finialImage()->size().height, 240);
    EXPECT_FALSE(screen->bigHeadImageTimer());

    struct Case {
        double w, h, fw, fh;
    };
    for (const Case c : {Case{320, 100, 320, 100}, Case{100, 700, 45, 320}, Case{1000, 999, 320, 319}}) {
        auto fitted = NvSettingViewController::getSuitableImage(MessagingFakes::image(int(c.w), int(c.h)));
        EXPECT_EQ(fitted->size().width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(fitted->size().height, c.fh) << c.w << "x" << c.h;
    }
}

TEST_F(HeadImageTest, WithoutAFullSizePictureTheSmallOneWaitsTenSecondsForIt) {
    open();
    screen->OnContactInfoChange({"CONTACT_INFO_EVENT", pf::Value(std::string(kOwn)), {}});
    tapHead();
    auto viewer = screen->showHeadView();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->showActivityIndicatorView());
    EXPECT_EQ(viewer->finialImage()->size().width, 320);
    EXPECT_EQ(viewer->finialImage()->size().height, 320);
    ASSERT_TRUE(screen->bigHeadImageTimer());

    // Another number's picture is not awaited; the own one replaces the picture.
    auto& center = pf::NotificationCenter::defaultCenter();
    contacts->originalHeadImages[kOwn] = MessagingFakes::image(480, 640);
    center.postNotification("CONTACT_BIG_FACE", pf::Value(std::string("13900000000")));
    EXPECT_TRUE(screen->bigHeadImageTimer());
    center.postNotification("CONTACT_BIG_FACE", pf::Value(std::string(kOwn)));
    t::runUntilIdle();
    EXPECT_FALSE(screen->bigHeadImageTimer());
    EXPECT_EQ(viewer->finialImage()->size().width, 240);
    EXPECT_EQ(viewer->finialImage()->size().height, 320);
}

TEST_F(HeadImageTest, TheWaitEndsAfterTenSecondsAndALatePictureIsIgnored) {
    open();
    screen->OnContactInfoChange({"CONTACT_INFO_EVENT", pf::Value(std::string(kOwn)), {}});
    tapHead();
    auto viewer = screen->showHeadView();
    ASSERT_TRUE(viewer);
    t::advance(9.5);
    EXPECT_TRUE(viewer->showActivityIndicatorView());
    t::advance(0.6);
    EXPECT_FALSE(viewer->showActivityIndicatorView());
    EXPECT_FALSE(screen->bigHeadImageTimer());
    contacts->originalHeadImages[kOwn] = MessagingFakes::image(480, 640);
    pf::NotificationCenter::defaultCenter().postNotification("CONTACT_BIG_FACE", pf::Value(std::string(kOwn)));
    t::runUntilIdle();
    EXPECT_EQ(viewer->finialImage()->size().height, 320) << "the small picture stays";
    EXPECT_EQ(viewer->finialImage()->size().width, 320);
}

TEST_F(HeadImageTest, WithoutAHeadImageATapOnItDoesNothing) {
    contacts->bigHeadImages.clear();
    open();
    tapHead();
    EXPECT_FALSE(screen->showHeadView());
    EXPECT_FALSE(screen->bigHeadImageTimer());
    EXPECT_FALSE(shownAlert());
}

TEST_F(SettingRootTest, ScreenshotOfTheRegisteredRootWithBadges) {
    contacts->card->setValueForType({"男"}, 7);
    pf::UserDefaults::standard().set("kSelfSig", "开会中");
    pf::UserDefaults::standard().set("NewVersionUrl_" + version(), "http://vell.example/new.ipa");
    open();
    screenshot("settings-root.png");
    auto shot = pf::ui::Renderer::renderScreen();
    auto inWindow = [&](int section, int row, const pf::gfx::Rect& r) {
        auto c = screen->contentTableView()->cellForRowAtIndexPath({section, row});
        EXPECT_TRUE(c);
        return c ? c->convertRectToView(r, nullptr) : r;
    };
    // The "new" badge of basic settings is orange; the rows are white; the header lies on the background.
    const auto badge = inWindow(2, 0, {250, 14, 32, 15});
    EXPECT_GT(testsupport::pixelsNear(*shot, badge, 0xE0602C), int(badge.size.width * badge.size.height * 4 * 0.3));
    const auto blank = inWindow(1, 0, {150, 8, 80, 28});
    EXPECT_GT(testsupport::pixelsNear(*shot, blank, 0xFFFFFF), int(blank.size.width * blank.size.height * 4 * 0.9));
    // Values and badges stop before the disclosure arrow, which keeps its own place.
    auto arrowOf = [&](int section, int row) {
        auto c = screen->contentTableView()->cellForRowAtIndexPath({section, row});
        EXPECT_TRUE(c && c->accessoryView() == nullptr);
        const double w = c ? c->bounds().width() : 0;
        return inWindow(section, row, {w - 21, 8, 12, 28});
    };
    EXPECT_EQ(testsupport::pixelsNear(*shot, arrowOf(2, 0), 0xE0602C), 0) << "the new badge";
    EXPECT_EQ(testsupport::pixelsNear(*shot, arrowOf(0, 0), 0x385887), 0) << "the status text";
    EXPECT_EQ(testsupport::pixelsNear(*shot, arrowOf(2, 2), 0x385887), 0) << "the messaging state";
    // The header's arrow is a grey chevron, not a blue block.
    const auto arrow = screen->headerView()->accessoryView()->convertRectToView(
        screen->headerView()->accessoryView()->bounds(), nullptr);
    EXPECT_EQ(testsupport::pixelsNear(*shot, arrow, 0x4A90C0), 0);
    EXPECT_GT(testsupport::pixelsNear(*shot, arrow, 0x8A8A8A), 10);
}

TEST_F(SettingRootTest, ScreenshotOfTheAboutRowWithTheUpdateBadge) {
    pf::UserDefaults::standard().set("NewVersionUrl_" + version(), "http://vell.example/new.ipa");
    open();
    screen->contentTableView()->scrollToRowAtIndexPathAtScrollPositionAnimated({3, 4}, pf::ui::TableViewScrollPosition::Bottom,
                                                                              false);
    settle();
    screenshot("settings-root-bottom.png");
    auto shot = pf::ui::Renderer::renderScreen();
    auto c = screen->contentTableView()->cellForRowAtIndexPath({3, 3});
    ASSERT_TRUE(c);
    const auto badge = c->convertRectToView({250, 14, 32, 15}, nullptr);
    EXPECT_GT(testsupport::pixelsNear(*shot, badge, 0x2C8CE0), int(badge.size.width * badge.size.height * 4 * 0.3));
}

}  // namespace
