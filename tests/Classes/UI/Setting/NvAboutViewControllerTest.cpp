// The About page: version text or upgrade button, the upgrade address checked as the
// session's own update offers are, and the two pages in the in-app browser.
#include "Classes/UI/Setting/NvAboutViewController.h"

#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/UI/UIBase/Widget/WebModelController.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "tests/Classes/UI/Setting/SettingPagesFixture.h"
#include "tests/support/PixelCheck.h"

namespace {

using namespace settingpages;
using Page = NvAboutViewController;

constexpr const char* kNewVersionKey = "NewVersionUrl_1.0";

class AboutTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        pf::Singletons::install<ZrApplicationState>(std::make_shared<ZrApplicationState>());
        pf::Settings::set("PlennUpdateHosts", "dl.vell.example");
        pf::Settings::set("AboutMicroBlogHost", "127.0.0.1:1");
        pf::Settings::set("AboutWebSiteURL", "http://127.0.0.1:1/site/");
        auto& app = pf::ui::Application::sharedApplication();
        for (const char* scheme : {"http", "https"})
            app.setURLHandlerForScheme(scheme, [this](const std::string& url) {
                opened.push_back(url);
                return true;
            });
    }
    void TearDown() override {
        auto& app = pf::ui::Application::sharedApplication();
        for (const char* scheme : {"http", "https"}) app.setURLHandlerForScheme(scheme, {});
    }
    std::shared_ptr<pf::ui::Button> button(int tag) {
        return std::dynamic_pointer_cast<pf::ui::Button>(page->view()->viewWithTag(tag));
    }
    std::shared_ptr<WebModelController> browser() {
        return std::dynamic_pointer_cast<WebModelController>(nav->topViewController());
    }
    std::shared_ptr<Page> page;
    std::vector<std::string> opened;
};

TEST_F(AboutTest, WithoutANewerClientTheVersionShowsAndNoUpgradeButton) {
    page = push(std::make_shared<Page>());
    EXPECT_EQ(page->title(), "关于");
    ASSERT_TRUE(page->versionLabel());
    EXPECT_EQ(page->versionLabel()->text(), "1.0");
    EXPECT_FALSE(button(Page::kUpgradeTag));
    ASSERT_TRUE(button(Page::kMicroBlogTag));
    EXPECT_EQ(button(Page::kMicroBlogTag)->frame(), (pf::gfx::Rect{30, 220, 260, 46}));
    EXPECT_EQ(button(Page::kWebSiteTag)->frame(), (pf::gfx::Rect{30, 278, 260, 46}));
    EXPECT_EQ(button(Page::kWebSiteTag)->currentTitle(), "查看官网");
    EXPECT_TRUE(t::findViewByText("Corvanta 版权所有"));

    auto shot = screenshot("about.png");
    ASSERT_TRUE(shot);
    // The banner fills the top (no white in it), the page under the buttons is white.
    EXPECT_EQ(testsupport::pixelsNear(*shot, {10, 64 + 20, 300, 150}, 0xFFFFFF), 0);
    EXPECT_GT(testsupport::pixelsNear(*shot, {10, 64 + 340, 300, 20}, 0xFFFFFF), 20000);
    // The banner names the product and captions the version: dark ink on it, and a caption
    // just left of the version, on the version's line.
    const uint32_t dark = 0x38434B;
    EXPECT_GT(testsupport::pixelsNear(*shot, {120, 64 + 40, 150, 40}, dark), 200) << "the product's name";
    const auto version = page->versionLabel()->convertRectToView(page->versionLabel()->bounds(), nullptr);
    const pf::gfx::Rect caption{version.minX() - 40, version.minY() - 2, 38, version.height() + 4};
    EXPECT_GT(testsupport::pixelsNear(*shot, caption, dark), 40) << "the caption before the version";
}

TEST_F(AboutTest, TheUpgradeButtonOpensOnlyAnAllowedAddressThatIsStillThere) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kNewVersionKey, "https://dl.vell.example/brevix");
    page = push(std::make_shared<Page>());
    EXPECT_FALSE(page->versionLabel());
    auto upgrade = button(Page::kUpgradeTag);
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->frame(), (pf::gfx::Rect{30, 198, 260, 46}));
    EXPECT_EQ(upgrade->currentTitle(), "升       级");
    EXPECT_EQ(button(Page::kMicroBlogTag)->frame().origin.y, 256);
    EXPECT_EQ(button(Page::kWebSiteTag)->frame().origin.y, 314);

    t::tap(*upgrade);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://dl.vell.example/brevix"}));
    // The address is read again at the tap.
    for (const char* url : {"http://evil.example/x", "https://dl.vell.example:443@evil.example/", "file:///etc/passwd"}) {
        defaults.set(kNewVersionKey, url);
        t::tap(*upgrade);
    }
    defaults.remove(kNewVersionKey);
    t::tap(*upgrade);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(AboutTest, MicroblogAndWebSiteOpenInTheInAppBrowserWithTheirTitles) {
    page = push(std::make_shared<Page>());
    t::tap(*button(Page::kMicroBlogTag));
    t::advance(0.6);
    ASSERT_TRUE(browser());
    EXPECT_EQ(browser()->title(), "Corvanta微博");
    EXPECT_EQ(browser()->webURL(), "http://127.0.0.1:1/g/s?aid=h&hu=brevix");
    EXPECT_FALSE(browser()->loadHTMLFile());
    EXPECT_TRUE(browser()->needBack());
    nav->popViewControllerAnimated(false);
    t::runUntilIdle();
    ASSERT_EQ(nav->topViewController(), page);

    t::tap(*button(Page::kWebSiteTag));
    t::advance(0.6);
    ASSERT_TRUE(browser());
    EXPECT_EQ(browser()->title(), "Brevix");
    EXPECT_EQ(browser()->webURL(), "http://127.0.0.1:1/site/");
    EXPECT_TRUE(opened.empty());

    // Any other tag does nothing.
    auto stray = std::make_shared<pf::ui::Button>();
    stray->setTag(7);
    page->clickWebcontentButton(pf::Value(stray));
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

}  // namespace
