// The tool management screens from the tools tab's "管理" button: sections from the installed
// flags, the install page's texts and buttons, install and removal under their overlays,
// starting a tool through the tools tab, the help row and the pull of the plug-in list.
#include <cstdlib>
#include <functional>
#include <filesystem>

#include "Classes/Kernel/Dialup/ZrIpDailControlCenter.h"
#include "Classes/UI/Contacts/NvDuplicatedContactsMergeController.h"
#include "Classes/UI/Contacts/NvPortraitImportController.h"
#include "Classes/UI/Dialup/NvIPdailSetViewControl.h"
#include "Classes/UI/Dialup/NvQueryAttributionController.h"
#include "Classes/UI/Tools/NvToolFootView.h"
#include "Classes/UI/Tools/NvToolHeadView.h"
#include "Classes/UI/Tools/NvToolManageInfo.h"
#include "Classes/UI/Tools/NvToolViewManageController.h"
#include "Classes/UI/Tools/NvToolViewManageDetailController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableViewCell.h"
#include "tests/Classes/UI/Tools/ToolTabFixture.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/SwipeCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace tooltab;
namespace t = pf::ui::testing;
using Detail = NvToolViewManageDetailController;
using Flags = NvToolInstalledManager;

SMSCircularProgressView& overlay() { return SMSCircularProgressView::sharedInstance(); }
// An empty result stands for no overlay, which is how the tests check that one has closed. A
// started overlay without a label would read the same.
std::string overlayLabel() { return overlay().isStarted() ? overlay().labelString().value_or("") : ""; }
std::shared_ptr<pf::ui::AlertView> shownAlert() { return t::findViewOfClass<pf::ui::AlertView>(); }

// Each test begins with the tools tab on screen. That first showing has already refreshed the
// plug-in list, so tests that count refreshes take the starting number first and compare against
// it.
class ToolManageTest : public ToolTabTest {
protected:
    void SetUp() override {
        ToolTabTest::SetUp();
        start();
        showTools();
    }
    std::shared_ptr<NvToolViewManageController> openList() {
        auto manage = tools->navigationItem()->rightBarButtonItem();
        // EXPECT is used because the ASSERT macros cannot leave a function that returns a value.
        // The null return lets the caller assert instead. The half second after the tap gives the
        // push time to end.
        EXPECT_TRUE(manage && manage->customView());
        if (!manage || !manage->customView()) return nullptr;
        t::tap(*manage->customView());
        t::advance(0.5);
        return top<NvToolViewManageController>();
    }
    // The list's row titles, by section.
    static std::vector<std::vector<std::string>> rows(NvToolViewManageController& list) {
        std::vector<std::vector<std::string>> all;
        auto& table = *list.tableView();
        for (int s = 0; s < table.numberOfSections(); ++s) {
            all.emplace_back();
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                // A table hands out cells only for rows on screen, so each row is scrolled into
                // view before it is read. The table is left scrolled at the last row, and tests
                // that need the top must set the offset back.
                table.scrollToRowAtIndexPathAtScrollPositionAnimated({s, r}, pf::ui::TableViewScrollPosition::Middle,
                                                                     false);
                t::runUntilIdle();
                auto cell = table.cellForRowAtIndexPath({s, r});
                // The title label is found by its tag, 2. A row without a cell or label becomes
                // "?", which keeps the row count right and lets a test spot the gap.
                auto label = cell ? std::dynamic_pointer_cast<pf::ui::Label>(cell->contentView()->viewWithTag(2)) : nullptr;
                all.back().push_back(label ? label->text() : "?");
            }
        }
        return all;
    }
    static std::vector<std::string> titlesOf(const std::vector<std::string>& keys) {
        std::vector<std::string> titles;
        for (const auto& k : keys) titles.push_back(NvToolManageInfo::infoForKey(k)->title);
        return titles;
    }
    // The install page of that key, pushed from the list.
    std::shared_ptr<Detail> openDetail(const std::string& key) {
        // Works from the tools tab or from the list. If the list is already on top it is used as
        // it is; otherwise the "管理" button is tapped first, which needs the tools tab on top.
        auto list = top<NvToolViewManageController>();
        if (!list) list = openList();
        const auto& installed = list->installedTools();
        auto at = std::find(installed.begin(), installed.end(), key);
        // Installed tools are in section 0 and the others in section 1, but with nothing installed
        // the others move up to section 0. With only IP dialling removed its path is {1, 0}; with
        // all twelve removed its section is 0 and its row is its place among the twelve.
        const pf::ui::IndexPath p =
            at != installed.end()
                ? pf::ui::IndexPath{0, int(at - installed.begin())}
                : pf::ui::IndexPath{installed.empty() ? 0 : 1,
                                    int(std::find(list->uninstalledTools().begin(), list->uninstalledTools().end(), key) -
                                        list->uninstalledTools().begin())};
        list->tableView()->scrollToRowAtIndexPathAtScrollPositionAnimated(p, pf::ui::TableViewScrollPosition::Middle,
                                                                          false);
        t::runUntilIdle();
        EXPECT_TRUE(t::selectRow(*list->tableView(), p));
        t::advance(0.5);
        return top<Detail>();
    }
    // Reads any string default, so it serves for the install flags and also for the "YES" and "NO"
    // marks stored under a row title.
    static std::string flag(const std::string& key) { return pf::UserDefaults::standard().string(key); }
    static double y(const pf::ui::View& v) { return v.frame().origin.y; }
};

TEST_F(ToolManageTest, SectionsFollowTheInstalledFlags) {
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "工具管理");
    std::vector<std::string> all;
    for (const auto& tool : NvToolManageInfo::managedTools()) all.push_back(tool.title);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(rows(*list), std::vector<std::vector<std::string>>{all});
    EXPECT_EQ(list->titleOfSection(0), "已安装");

    const std::string path = testsupport::homePath() + "/tool-manage.png";
    // Reading the rows has scrolled the table to its end. The picture is checked at fixed places,
    // so the first row must be back at the top.
    list->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    EXPECT_TRUE(t::findViewByText("已安装", list->tableView().get()));
    ASSERT_TRUE(t::saveScreenshot(path));
    // The picture is also kept in a folder of the caller's choice when the variable is set. The
    // checks do not depend on that copy.
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) t::saveScreenshot(std::string(keep) + "/tool-manage.png");
    auto shot = pf::gfx::Image::imageWithData(pf::Files::read(path).value_or(pf::Data{}), 2);
    ASSERT_TRUE(shot);
    // The first row's icon (the tools' blue) and its white row below the navigation bar.
    EXPECT_GT(testsupport::pixelsNear(*shot, {9 + 7, 64 + 49 + 7, 29, 29}, 0x4A90C0), 100);
    EXPECT_GT(testsupport::pixelsNear(*shot, {250, 64 + 49 + 2, 20, 40}, 0xFFFFFF), 500);

    // One removed tool: a second section headed "未安装"; the screen rebuilds when it shows again.
    ToolTabTest::uninstall(Flags::kIPDial);
    list->viewWillAppear(false);
    ASSERT_EQ(list->tableView()->numberOfSections(), 2);
    auto installed = all;
    // Erasing one title keeps the order of the rest, as the list must.
    installed.erase(std::find(installed.begin(), installed.end(), "IP拨号"));
    EXPECT_EQ(rows(*list), (std::vector<std::vector<std::string>>{installed, {"IP拨号"}}));
    EXPECT_EQ(list->titleOfSection(0), "已安装");
    EXPECT_EQ(list->titleOfSection(1), "未安装");
    EXPECT_DOUBLE_EQ(list->tableView()->rectForHeaderInSection(0).height(), 49);
    EXPECT_DOUBLE_EQ(list->tableView()->rectForHeaderInSection(1).height(), 38);

    // Nothing installed: one section, headed "未安装".
    for (const auto& tool : NvToolManageInfo::managedTools()) ToolTabTest::uninstall(tool.key.c_str());
    list->viewWillAppear(false);
    ASSERT_EQ(list->tableView()->numberOfSections(), 1);
    EXPECT_EQ(list->titleOfSection(0), "未安装");
    EXPECT_EQ(titlesOf(list->uninstalledTools()), all);
}

TEST_F(ToolManageTest, ASwipeOnAToolRowOffersNoDeleteForNoToolIsDeletedThatWay) {
    // The tools tab, the management list and an install page.
    ASSERT_GT(tools->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(testsupport::swipeOffersDelete(*tools->tableView(), {0, 0}));
    auto list = openList();
    ASSERT_TRUE(list);
    const int rowsBefore = list->tableView()->numberOfRowsInSection(0);
    for (int row : {0, 3}) EXPECT_FALSE(testsupport::swipeOffersDelete(*list->tableView(), {0, row})) << row;
    list->tableView()->setContentOffset({0, 0});
    t::runUntilIdle();
    auto cell = list->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    // A real swipe on the cell, in addition to the helper's check. Three things must then hold: no
    // "删除" text, the same number of rows and no red pixels at the right of the row.
    t::swipe(*cell, unsigned(pf::ui::SwipeDirection::Left));
    EXPECT_FALSE(t::findViewByText("删除"));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), rowsBefore);
    const std::string path = testsupport::homePath() + "/tool-manage-swiped.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR"))
        t::saveScreenshot(std::string(keep) + "/tool-manage-swiped.png");
    auto shot = pf::gfx::Image::imageWithData(pf::Files::read(path).value_or(pf::Data{}), 2);
    ASSERT_TRUE(shot);
    // No red delete button over the right of the first row: the row stays white there.
    EXPECT_EQ(testsupport::pixelsNear(*shot, {240, 64 + 49 + 6, 70, 36}, 0xCC1414), 0);

    auto detail = openDetail(NvToolInstalledManager::kIPDial);
    ASSERT_TRUE(detail && detail->tableView());
    ASSERT_GT(detail->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(testsupport::swipeOffersDelete(*detail->tableView(), {0, 0}));
}

TEST_F(ToolManageTest, TheListRebuiltUnderAScrolledTableShowsEveryRowOfItsSections) {
    auto list = openList();
    ASSERT_TRUE(list);
    // This local name hides the fixture's tools controller for the rest of the test.
    const auto& tools = NvToolManageInfo::managedTools();
    // Installed sets the list is rebuilt for while it is scrolled to its end: none, one, all
    // but one, every other one, all.
    const std::vector<std::function<bool(size_t)>> sets = {
        [](size_t) { return false; }, [](size_t i) { return i == 0; }, [&](size_t i) { return i + 1 < tools.size(); },
        [](size_t i) { return i % 2 == 0; }, [](size_t) { return true; }};
    // With twelve tools the sets install 0, 1, 11, 6 and 12 of them. The table therefore goes from
    // one section to two and back to one while its offset still belongs to the previous layout.
    for (size_t k = 0; k < sets.size(); ++k) {
        SCOPED_TRACE(k);
        auto& table = *list->tableView();
        // The lower limit of 0 covers content shorter than the table, where the difference would
        // be negative.
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
        t::runUntilIdle();
        size_t installed = 0;
        for (size_t i = 0; i < tools.size(); ++i) {
            // Both values are written out for every tool, so no flag is left over from the round
            // before.
            pf::UserDefaults::standard().set(tools[i].key, sets[k](i) ? Flags::kInstallValue : Flags::kUninstallValue);
            installed += sets[k](i);
        }
        list->viewWillAppear(false);
        t::runUntilIdle();
        EXPECT_EQ(list->installedTools().size(), installed);
        size_t shown = 0;
        for (const auto& section : rows(*list)) {
            // A "?" means that a row was counted by the table but had no cell or title. The sum
            // below must be the full number of tools however they are split between the sections.
            for (const auto& title : section) EXPECT_NE(title, "?");
            shown += section.size();
        }
        EXPECT_EQ(shown, tools.size());
    }
}

TEST_F(ToolManageTest, ChoosingAToolPushesTheOneKeptInstallPage) {
    auto page = openDetail(Flags::kBackupContacts);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->toolName(), Flags::kBackupContacts);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    EXPECT_EQ(page->title(), "通讯备份");
    nav()->popViewControllerAnimated(false);
    t::runUntilIdle();
    ASSERT_TRUE(top<NvToolViewManageController>());
    EXPECT_EQ(top<NvToolViewManageController>()->detailController(), page);
    auto again = openDetail(Flags::kQueryAttribution);
    // The list keeps one install page and hands it out for every tool. Title, tip and buttons must
    // therefore be set anew for each tool, or the previous one's would remain.
    EXPECT_EQ(again, page);
    EXPECT_EQ(again->title(), "归属地查询");
    EXPECT_EQ(again->headView()->pToolTipsLabel()->text(), "你给我一个号码，我告诉你它的归属地");
}

// The install page of automatic IP dialling: removal also switches automatic IP dialling off.
TEST_F(ToolManageTest, RemovingAndInstallingShowTheirOverlaysAndSlideTheButtons) {
    using Rules = ZrIpDailControlCenter;
    std::filesystem::create_directories(std::filesystem::path(Rules::settingsPath()).parent_path());
    pf::Dict settings = Rules::defaultSettings();
    // Automatic dialling starts as "YES" so that the "NO" read after the removal can only come
    // from the removal. The file is written before the page opens, and its folder has to exist
    // first.
    settings[Rules::kAutoIPdail] = "YES";
    ASSERT_TRUE(pf::PropertyList::writeFile(Rules::settingsPath(), settings, pf::PropertyList::Format::Xml));

    auto page = openDetail(Flags::kIPDial);
    ASSERT_TRUE(page);
    // These references are still used after the page is popped and opened again. That works
    // because the list keeps the same page and does not build a new one.
    auto& head = *page->headView();
    auto& foot = *page->footView();
    EXPECT_EQ(page->title(), "IP拨号");
    EXPECT_EQ(head.pToolTipsLabel()->text(), "如果你已经为频繁添加IP前缀而厌烦，那么你该试试这个功能了");
    EXPECT_TRUE(head.pHeadImgView()->image());
    EXPECT_EQ(head.pInstalStauteLabel()->text(), "已安装");
    EXPECT_EQ(head.pInstalStauteLabel()->textColor(), pf::gfx::Color::colorWithRGB255(19, 138, 0));
    EXPECT_TRUE(foot.pInstallBtn()->isHidden());
    EXPECT_FALSE(foot.pUnInstallBtn()->isHidden());
    EXPECT_FALSE(foot.pStartUseBtn()->isHidden());
    EXPECT_EQ(y(*foot.pUnInstallBtn()), NvToolFootView::kBottomY);
    EXPECT_EQ(y(*foot.pStartUseBtn()), NvToolFootView::kTopY);

    t::tap(*foot.pUnInstallBtn());
    // The flag changes at the tap, while the overlay is still up. The status text and the buttons
    // follow only when the overlay closes: it is still there at 0.4 s and gone at 0.6 s.
    EXPECT_EQ(flag(Flags::kIPDial), "uninstall");
    EXPECT_EQ(overlayLabel(), Detail::kUninstalling);
    EXPECT_EQ(Rules::GetInstance().readFileFromDB().value_or(pf::Dict{})[Rules::kAutoIPdail].toString(), "NO");
    t::advance(0.4);
    EXPECT_EQ(overlayLabel(), Detail::kUninstalling) << "the overlay stays 0.5 s";
    t::advance(0.2);
    EXPECT_EQ(overlayLabel(), "");
    EXPECT_EQ(head.pInstalStauteLabel()->text(), "未安装");
    EXPECT_EQ(head.pInstalStauteLabel()->textColor(), pf::gfx::Color::colorWithRGB255(83, 83, 83));
    EXPECT_TRUE(foot.pUnInstallBtn()->isHidden());
    EXPECT_FALSE(foot.pInstallBtn()->isHidden());
    // The button slides only after the overlay has closed, so its final place is checked after a
    // further half second.
    t::advance(0.5);
    EXPECT_EQ(y(*foot.pInstallBtn()), NvToolFootView::kTopY) << "the install button covers the start button";

    t::tap(*foot.pInstallBtn());
    EXPECT_EQ(flag(Flags::kIPDial), "install");
    EXPECT_EQ(overlayLabel(), Detail::kInstalling);
    t::advance(0.6);
    EXPECT_EQ(overlayLabel(), "");
    EXPECT_EQ(head.pInstalStauteLabel()->text(), "已安装");
    EXPECT_TRUE(foot.pInstallBtn()->isHidden());
    EXPECT_FALSE(foot.pUnInstallBtn()->isHidden());
    t::advance(0.5);
    // Installing runs the slide backwards: the removal button comes to rest at the bottom and
    // leaves the start button free at the top.
    EXPECT_EQ(y(*foot.pUnInstallBtn()), NvToolFootView::kBottomY) << "the start button is uncovered";
    EXPECT_TRUE(Flags::sharedInstance().isIPDailInstalled());

    // Shown again after a removal elsewhere: buttons back at rest for the removed state.
    ToolTabTest::uninstall(Flags::kIPDial);
    nav()->popViewControllerAnimated(false);
    t::runUntilIdle();
    page = openDetail(Flags::kIPDial);
    EXPECT_FALSE(foot.pInstallBtn()->isHidden());
    EXPECT_EQ(y(*foot.pInstallBtn()), NvToolFootView::kTopY);
}

TEST_F(ToolManageTest, StartOpensTheToolFromTheToolsTab) {
    struct Case {
        const char* key;
        bool (*opened)(const std::shared_ptr<pf::ui::ViewController>&);
        const char* seenMark;  // "" for none
    };
    // The null pointer only carries the type to check for. The plus sign turns the lambda, which
    // captures nothing, into the plain function pointer that the case table holds.
    auto is = [](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        return +[](const std::shared_ptr<pf::ui::ViewController>& vc) { return std::dynamic_pointer_cast<T>(vc) != nullptr; };
    };
    const Case cases[] = {
        {Flags::kImpHdImg, is((NvPortraitImportController*)nullptr), ""},
        {Flags::kMergeDuplicatedContacts, is((NvDuplicatedContactsMergeController*)nullptr), "合并重复联系人"},
        {Flags::kQueryAttribution, is((NvQueryAttributionController*)nullptr), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The mark is set to "YES" first so that the change to "NO" can be seen. It shows that
        // starting from the install page has the same effect as a tap on the row.
        if (*c.seenMark) pf::UserDefaults::standard().set(c.seenMark, "YES");
        auto page = openDetail(c.key);
        ASSERT_TRUE(page);
        t::tap(*page->footView()->pStartUseBtn());
        t::advance(0.5);
        EXPECT_EQ(app->tab()->selectedIndex(), NvToolViewController::kToolsTab);
        // Two controllers are the tab's root and the tool. The management list and the install
        // page must both be gone, or Back would lead to them.
        ASSERT_EQ(nav()->viewControllers().size(), 2u) << "popped to the tab's root, then the tool";
        EXPECT_TRUE(c.opened(nav()->topViewController()));
        if (*c.seenMark) {
            EXPECT_EQ(flag(c.seenMark), "NO");
        }
        // Back to the root, since the next round opens the list from the tools tab again.
        nav()->popToRootViewControllerAnimated(false);
        t::runUntilIdle();
    }
    // Only the first of the three cases imports portraits, so the event is counted once.
    EXPECT_EQ(counted("EMID_PhoneBook_Enter_Import_Avatar_From_Tooltab"), 1) << "the tab's statistics apply";
}

TEST_F(ToolManageTest, TheHelpRowOpensTheToolsHelpPage) {
    // Every managed tool must have a help page before any setting is stored. The setting below
    // then replaces the address for one tool only.
    for (const auto& tool : NvToolManageInfo::managedTools())
        EXPECT_FALSE(NvToolManageInfo::helpPageURL(tool.key).empty()) << tool.key;
    pf::Settings::set("ToolHelpPages", pf::Dict{{Flags::kShareSMS, "https://help.vell.example/sms"}});
    auto page = openDetail(Flags::kShareSMS);
    ASSERT_TRUE(page);
    auto help = page->tableView()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(help);
    EXPECT_TRUE(t::findViewByText("帮助", help.get()));
    ASSERT_TRUE(t::selectRow(*page->tableView(), {0, 0}));
    t::advance(0.5);
    auto browser = top<WebModelController>();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "帮助");
    EXPECT_EQ(browser->webURL(), "https://help.vell.example/sms");
}

TEST_F(ToolManageTest, AnEmptyPluginListIsPulledAndTurnsIntoTheRetryAlert) {
    const int refreshed = plugins->refreshes;  // the tab's own
    const int uploaded = plugins->uploads;
    auto page = openDetail(Flags::kPlugInfo);
    ASSERT_TRUE(page);
    // Opening the plug-in tool with an empty list starts a pull at once, with one refresh and one
    // upload. The page then has only the section with the help row.
    EXPECT_EQ(plugins->refreshes, refreshed + 1);
    EXPECT_EQ(plugins->uploads, uploaded + 1);
    EXPECT_EQ(overlayLabel(), Detail::kPulling);
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);

    // Stopping the pull never closes another overlay.
    page->stopPullPlugInProcess();
    EXPECT_EQ(overlayLabel(), "");
    // The install overlay uses the same shared view as the pull. Stopping the pull must leave it
    // alone, so its label has to stay.
    page->installBtnClickNotify();
    page->stopPullPlugInProcess();
    EXPECT_EQ(overlayLabel(), Detail::kInstalling);
    // One second is enough for the install overlay to close by itself before the next pull starts.
    t::advance(1);
    page->checkRefreshPluginList();
    EXPECT_EQ(plugins->refreshes, refreshed + 2);

    // The alert is due 5 s after the pull began: none at 4.9 s, shown at 5.1 s. The first pull
    // began more than 5 s ago by then, so the missing alert also shows that stopping it ended its
    // wait.
    t::advance(4.9);
    EXPECT_FALSE(shownAlert());
    t::advance(0.2);
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Detail::kTagPullFailed);
    EXPECT_EQ(alert->message(), "插件拉取失败，请在稳定的网络环境下再试");
    EXPECT_EQ(overlayLabel(), "");
    ASSERT_TRUE(t::answerAlert("重试"));
    t::runUntilIdle();
    // Retrying is a full new pull, with its own refresh and overlay.
    EXPECT_EQ(plugins->refreshes, refreshed + 3);
    EXPECT_EQ(overlayLabel(), Detail::kPulling);

    // The list arrives: the overlay goes and the plug-ins are listed.
    plugins->list = {std::make_shared<Subscribed>(), std::make_shared<NvPluginNode>()};
    plugins->list[0]->setPluginName("天气");
    plugins->list[1]->setPluginName("彩票");
    ASSERT_EQ(plugins->delegate().get(), static_cast<NvPluginManagerDelegate*>(page.get()));
    // The test makes the call that the manager would make to its delegate, after checking that the
    // page holds that role.
    page->pluginManagerNewlist(*plugins, plugins->list);
    t::advance(0.5);
    EXPECT_EQ(overlayLabel(), "");
    ASSERT_EQ(page->tableView()->numberOfSections(), 2);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 2);
    // Ten seconds are well past the 5 s wait, so the arrived list must have ended it.
    t::advance(10);
    EXPECT_FALSE(shownAlert());

    // Leaving the page gives the delegate role back.
    nav()->popViewControllerAnimated(false);
    t::runUntilIdle();
    EXPECT_FALSE(plugins->delegate());
}

TEST_F(ToolManageTest, NoPullWithoutMessagingOrForAnotherTool) {
    const int refreshed = plugins->refreshes;
    // The two conditions are checked one at a time: first the right tool without messaging, then
    // messaging with another tool. The list is never filled here, so it cannot be the reason that
    // no pull starts.
    store->canUse = false;
    openDetail(Flags::kPlugInfo);
    nav()->popViewControllerAnimated(false);
    t::runUntilIdle();
    store->canUse = true;
    openDetail(Flags::kShareSMS);
    EXPECT_EQ(plugins->refreshes, refreshed);
    EXPECT_EQ(overlayLabel(), "");
}

}  // namespace
