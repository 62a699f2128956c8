// The SMS template screens under test: an account folder with a cached catalogue (category
// pictures on disk), favourites, a messaging account, the application delegate's share flag,
// the sync and update server on 127.0.0.1, and a window with a tab bar over a navigation stack
// whose root stands for the tools tab.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"
#include "Classes/UI/Tools/NvShareMessageContentViewController.h"
#include "Classes/UI/Tools/NvShareMessageEditViewController.h"
#include "Classes/UI/Tools/NvShareMessageViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/StatisticsServer.h"
#include "tests/support/TestEnvironment.h"

namespace smstemplatetest {

namespace ut = pf::ui::testing;

inline void keep(const std::string& path, const std::string& name) {
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/" + name, std::filesystem::copy_options::overwrite_existing);
}

// Both answers are read from plain fields at each call, so a test can change them while a screen
// is open. Resetting `own` gives an account without a mobile number.
struct Account : ZrDataCenter {
    std::optional<std::string> mobile() const override { return own; }
    bool isTesvarCanUse() const override { return usable; }
    std::optional<std::string> own = "13800000001";
    bool usable = true;
};

// The strip's action reports, kept here instead of in the statistics store.
struct Reports : ZrReportManager {
    // Reports of another type are dropped, and the base class is not called, so nothing sent this
    // way reaches the statistics store.
    void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value& data, const std::string& type, double) override {
        if (type == "E_AdsBannerStatistic") actions.push_back(data.asDict());
    }
    std::vector<pf::Dict> actions;
};

// There is no NvTabViewController here: tab() answers null even when pushMain has built a plain
// tab bar. `windowRef` is empty until SetUp fills it.
struct AppDelegate : NvApplicationDelegate {
    std::shared_ptr<pf::ui::Window> window() const override { return windowRef; }
    std::shared_ptr<NvTabViewController> tab() const override { return nullptr; }
    void setWindowKeyAndVisible() override {}
    void showVuziDuziViewControllerExpressRecord(const std::string&, const std::shared_ptr<VellABExpressRecord>&) override {}
    bool isShowCloudSMSByShare() const override { return byShare; }
    std::shared_ptr<pf::ui::Window> windowRef;
    bool byShare = true;
};

// The notifications the edit screen posted, with the modal state at the moment of posting.
struct Heard : pf::Object {
    void on(const pf::Notification& n) {
        notes.push_back(n);
        // Without a presenter this records false. The state has to be taken here, inside the
        // callback, because the modal screen may be gone by the time a test looks.
        modalShownAtPost.push_back(presenter && presenter->modalViewController() != nullptr);
    }
    std::vector<pf::Notification> notes;
    std::vector<bool> modalShownAtPost;
    std::shared_ptr<pf::ui::ViewController> presenter;
};

// Leaving out `star` gives 0, the same value the standard catalogue uses for its third template.
inline std::shared_ptr<NvSmsCloudSmsContentModel> sms(int id, const std::string& text, int star = 0) {
    auto s = std::make_shared<NvSmsCloudSmsContentModel>();
    s->smsid = id;
    s->sms = text;
    s->star = star;
    return s;
}

class SmsTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        // The account source is set before initUserDir, so the account is known when its folder is
        // set up. The helpers below dereference docPath without a check and need this to have
        // happened.
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        pf::Singletons::install<ZrDataCenter>(account);
        pf::Singletons::install<ZrReportManager>(reports);
        // The window is handed over before the delegate is registered, so the application has no
        // moment with a delegate whose window is null.
        app->windowRef = window;
        pf::ui::Application::sharedApplication().setDelegate(app);
        auto& nc = pf::NotificationCenter::defaultCenter();
        // Both notifications go to the same observer, so `notes` keeps them in the order they were
        // posted. A test tells them apart by name.
        for (const char* name : {NvShareMessageEditViewController::kChoosePersonNotification,
                                 NvShareMessageEditViewController::kShareNotification})
            nc.addObserver(heard, &Heard::on, name);
    }
    void TearDown() override {
        // The application object outlives each test while the delegate belongs to the fixture, so
        // it is unregistered here.
        pf::ui::Application::sharedApplication().setDelegate({});
        NvFileManager::setUinSource(nullptr);
    }

    static NvSmsCloudManager& manager() { return NvSmsCloudManager::shareInstance(); }

    // A PNG of one colour.
    static pf::Data png(double w, double h, const pf::gfx::Color& colour) {
        // Scale 1 makes the picture exactly w by h pixels, whatever the scale of the screen.
        pf::gfx::ImageContext::begin(pf::gfx::Size{w, h}, true, 1);
        pf::gfx::Context::current()->setFillColor(colour);
        pf::gfx::Context::current()->fillRect(pf::gfx::Rect(0, 0, w, h));
        // The image is encoded while the context is still open, because end() closes it.
        auto data = pf::gfx::ImageContext::currentImage()->pngData();
        pf::gfx::ImageContext::end();
        return data;
    }
    // A category with its picture on disk (none when `picture` is false) and its templates.
    std::shared_ptr<NvSmsCloudClassModel> category(int id, const std::string& name, int flag,
                                                   std::vector<std::shared_ptr<NvSmsCloudSmsContentModel>> smses,
                                                   bool picture = true) {
        // The picture address is set even when `picture` is false, so such a category has a
        // picture to fetch but no file on disk. That is how a test gets the uncached case.
        auto c = std::make_shared<NvSmsCloudClassModel>();
        c->classid = id;
        c->name = name;
        c->vertime = 1;
        c->recomFlag = flag;
        // Refreshed just now: the list asks for nothing on its own.
        c->lastRequestTime = double(TimeUtils::GetCurUtcTime());
        c->smsContentModels = std::move(smses);
        // The address points at the fixture's own server: category 2 gets the path /c2.png.
        c->picUrl = server.url("/c" + std::to_string(id) + ".png");
        if (picture) {
            // The folder must exist before the picture is written into it.
            NvSmsCloudManager::maybeCreateClassImgDir();
            const auto path = *NvSmsCloudManager::classImgFullPathImgUrl(id, *c->picUrl);
            // The green part depends on the id, so the pictures can be told apart in a screenshot:
            // id 1 gives 0.4, id 3 gives 0.6. Ids above 7 would go past 1.
            EXPECT_TRUE(pf::Files::writeAtomically(path, png(44, 27, pf::gfx::Color(0.9, 0.3 + 0.1 * id, 0.2, 1))));
        }
        return c;
    }
    // Writes the catalogue to its file, as after a merge.
    static void saveCatalogue(std::vector<std::shared_ptr<NvSmsCloudClassModel>> classes) {
        // The manager's own model is changed in place and then written, so memory and file agree.
        // Earlier categories are replaced, not added to.
        auto catalogue = manager().getSmsCloudClassModel();
        catalogue->vertime = 1;
        catalogue->lastRequestTime = double(TimeUtils::GetCurUtcTime());
        catalogue->smsCloudClasses = std::move(classes);
        // Despite its name, this call is used here to write the file. A failed assertion leaves
        // only this helper, and the calling test goes on.
        ASSERT_TRUE(manager().saveSmsCloudClassFromFile());
    }
    static void saveFavors(std::vector<std::shared_ptr<NvSmsCloudSmsContentModel>> favors) {
        // The given list replaces the favourites loaded from the file. An empty vector therefore
        // clears them.
        auto model = manager().loadAllFavors();
        model->iFavorSMSes = std::move(favors);
        ASSERT_TRUE(model->writeToFile());
    }
    // The standard catalogue: three categories of every mark, with Chinese templates.
    void standardCatalogue() {
        // The three categories cover different cases: one with three templates and stars 3, 5 and
        // 0, one with a single template, and one with none. All three have their picture on disk.
        saveCatalogue({category(1, "节日祝福", 2,
                                {sms(101, "新年快乐，万事如意", 3), sms(102, "中秋节快乐，月圆人团圆", 5),
                                 sms(103, "祝你生日快乐", 0)}),
                       category(2, "幽默搞笑", 1, {sms(201, "今天你笑了吗", 4)}), category(3, "温馨问候", 0, {})});
    }
    // A banner of picture location 4301 with its picture file.
    std::string writeBanner(const std::string& link) {
        // The picture is written first, since the entry below names its path as the local copy.
        // The remote address and the local path are both filled in.
        const std::string folder = *NvFileManager::docPath() + "/pushBannarImg";
        pf::Files::createDirectories(folder);
        const std::string path = folder + "/1_p7.png";
        EXPECT_TRUE(pf::Files::writeAtomically(path, png(320, 51, pf::gfx::Color(0.2, 0.6, 0.3, 1))));
        pf::Dict cmd{{"kPushBannarCmdCmdType", 302},      {"kPushBannarCmdSeqID", 7},
                     {"kPushBannarImgAdsPicUrl", server.url("/p7.png")}, {"kPushBannarImgAdsLinkUrl", link},
                     {"kPushBannarImgAdsLocation", ZrPushbannarManager::kCloudMsgLocation},
                     {"kPushBannarImgAdsShowTime", 0}, {"kPushBannarImgAdsTitle", "t7"},
                     {"kPushBannarImgAdsLocalUrl", path}};
        // The entry ends 86400 seconds from now, one day ahead, so it is still valid while the
        // test runs.
        pf::Dict entry{{"kPushBannarBaseInfo", "b7"},     {"kPushBannarExcType", 1},
                       {"kPushBannarExectime", 0},        {"kPushBannarbEngross", false},
                       {"kPushBannarTipsTitle", "B7"},    {"kPushBannarTipsMsg", ""},
                       {"kPushBannarBannarPos", 4301},    {"kPushBannarActType", 0},
                       {"kPushBannarCmdDetail", pf::Array{cmd}},
                       {"kPushBannarValidEndTime", TimeUtils::GetCurUtcTime() + 86400}};
        EXPECT_TRUE(pf::PropertyList::writeFile(
            *NvFileManager::docPath() + "/pushBannarInfo",
            pf::Dict{{"kNextTimeUpdateInterVal", 0}, {"kPushBannarInfo", pf::Array{entry}}}, pf::PropertyList::Format::Xml));
        // The manager has to load after the file is written, otherwise it would not know the new
        // banner. The path is returned so that a test can name the same picture.
        ZrPushbannarManager::GetInstance().LoadPushBannarInfo();
        return path;
    }

    // The tools tab stand-in inside a tab bar, with the template screen pushed over it.
    std::shared_ptr<NvShareMessageViewController> pushMain() {
        // `modalNav` stays empty on this way in, so top and back work on `nav`.
        root = std::make_shared<NvCommonController>();
        root->setTitle("工具");
        nav = NvNavigationController::withRootViewController(root);
        tabs = std::make_shared<pf::ui::TabBarController>();
        tabs->setViewControllers({nav});
        window->setRootViewController(tabs);
        // The tab bar and root settle first, then the screen is pushed without animation, so it is
        // on top when the second idle run ends.
        ut::runUntilIdle();
        auto screen = NvShareMessageViewController::create();
        nav->pushViewControllerAnimated(screen, false);
        ut::runUntilIdle();
        return screen;
    }
    // As a chat opens it: the root of a modal navigation stack, recipients chosen.
    std::shared_ptr<NvShareMessageViewController> presentFromChat() {
        root = std::make_shared<NvCommonController>();
        nav = NvNavigationController::withRootViewController(root);
        window->setRootViewController(nav);
        ut::runUntilIdle();
        auto screen = NvShareMessageViewController::create();
        // Set before the screen enters a stack, so it already holds when the view loads.
        screen->setHasChoosePersons(true);
        modalNav = NvNavigationController::withRootViewController(screen);
        root->presentModalViewControllerAnimated(modalNav, false);
        ut::runUntilIdle();
        // From here on `heard` records whether the modal stack was up at each post. Anything
        // posted earlier counts as not shown.
        heard->presenter = nav;
        return screen;
    }
    template <class T>
    std::shared_ptr<T> top() const {
        // The modal stack wins when there is one. The fixture does not reset `modalNav` when the
        // modal closes, so this goes on looking at that stack. The result is null when the top
        // screen is of another type.
        auto stack = modalNav ? modalNav : nav;
        return std::dynamic_pointer_cast<T>(stack->topViewController());
    }
    // Taps the top screen's own back button and lets the pop finish.
    void back() {
        auto stack = modalNav ? modalNav : nav;
        auto item = stack->topViewController()->navigationItem()->leftBarButtonItem();
        // The screens are expected to bring their own back button with a custom view. The check
        // stops here, before the view is dereferenced, if one does not.
        ASSERT_TRUE(item && item->customView());
        ut::tap(*item->customView());
        ut::advance(1);
    }
    // Tap a row and let the push finish.
    void choose(pf::ui::TableView& table, int row) {
        // Rows are taken from section 0 only.
        ASSERT_TRUE(ut::selectRow(table, {0, row}));
        ut::advance(1);
    }
    // Pixels near the colour in a rectangle given in points of a saved (2×) screenshot.
    static int near(const pf::gfx::Image& shot, const pf::gfx::Rect& r, uint32_t rgb) {
        // Doubling turns points into pixels: a rectangle at 10, 20 of size 30 by 40 is searched at
        // 20, 40 with size 60 by 80.
        return testsupport::pixelsNear(shot, pf::gfx::Rect{r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2}, rgb);
    }
    std::string shot(const std::string& name) {
        // Pending layout and drawing are finished first, so the picture shows the settled screen.
        ut::runUntilIdle();
        const std::string path = testsupport::homePath() + "/" + name;
        EXPECT_TRUE(ut::saveScreenshot(path));
        keep(path, name);
        return path;
    }

    // GoogleTest makes a new fixture object for each test, so these members start afresh. Those
    // with initialisers exist before SetUp runs, which is why it can install them directly.
    testsupport::StatisticsServer server;
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    std::shared_ptr<AppDelegate> app = std::make_shared<AppDelegate>();
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<pf::ui::Window> window = ut::makeScreen();
    // These stay null until pushMain or presentFromChat has run, and only pushMain fills `tabs`.
    std::shared_ptr<NvCommonController> root;
    std::shared_ptr<NvNavigationController> nav, modalNav;
    std::shared_ptr<pf::ui::TabBarController> tabs;
};

}  // namespace smstemplatetest
