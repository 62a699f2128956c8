// The banner strip on the manual clock: rotation, the slide, pause, missing files, GIF
// pictures, close, taps with their link expansion, and the action reports.
#include "Classes/UI/Tools/NvAdBannerCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Common/Extension/StringUrl.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Tools/CPushBannarUtil.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/HexBytes.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace ut = pf::ui::testing;
using pf::gfx::Color;

struct Reports : ZrReportManager {
    void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value& data, const std::string& type,
                                                        double interval) override {
        EXPECT_EQ(type, "E_AdsBannerStatistic");
        EXPECT_EQ(interval, 0);
        actions.push_back(data.asDict());
    }
    // "tipsid action/phase/res seq" of each report.
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (const auto& a : actions)
            out.push_back(a["tipsid"].toString("-") + " " + a["action"].toString() + "/" + a["phase"].toString() + "/" +
                          a["res"].toString() + " " + a["cmdres"].asArray()[0]["seqid"].toString());
        return out;
    }
    std::vector<pf::Dict> actions;
};

struct Host : AdBannerCtrlDelegate {
    void didCloseBtnClickPicCount(const std::string& path, int left) override { closed.push_back({path, left}); }
    void didClickPicLinkUrlBannarName(const std::optional<std::string>& link, const std::string& name) override {
        links.push_back(link);
        names.push_back(name);
    }
    void reloadPicImg() override { ++reloads; }
    std::vector<std::pair<std::string, int>> closed;
    std::vector<std::optional<std::string>> links;
    std::vector<std::string> names;
    int reloads = 0;
};

struct Account : ZrDataCenter {
    std::optional<std::string> uin() const override { return "10001"; }
    std::optional<std::string> mobile() const override { return "138 0000"; }
};

// A 2-frame 1×1 GIF (red, then blue).
const char* kGifHex =
    "47 49 46 38 39 61 01 00 01 00 80 00 00 FF 00 00 00 00 FF "
    "21 FF 0B 4E 45 54 53 43 41 50 45 32 2E 30 03 01 00 00 00 "
    "21 F9 04 00 0A 00 00 00 2C 00 00 00 00 01 00 01 00 00 02 02 44 01 00 "
    "21 F9 04 00 0A 00 00 00 2C 00 00 00 00 01 00 01 00 00 02 02 4C 01 00 3B";

class NvAdBannerCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Singletons::install<ZrReportManager>(reports);
        pf::Singletons::install<ZrDataCenter>(std::make_shared<Account>());
        pf::Settings::set("WebServiceDomain", "vell.example");
        pf::Settings::set("WebAppStoreURLPrefix", "http://store.example/");
        pf::Settings::set("WebLoginPortalHost", "login.vell.example");
        screen = ut::makeScreen();
        strip = NvAdBannerCtrl::initWithFrame({0, 100, 320, 51});
        strip->setBannerCtrlDelegate(host);
        screen->addSubview(strip);
    }

    static std::string picturePath(const std::string& name) { return testsupport::homePath() + "/" + name; }
    static std::string writePicture(const std::string& name, const Color& colour) {
        pf::gfx::ImageContext::begin(pf::gfx::Size{320, 51}, true, 1);
        pf::gfx::Context::current()->setFillColor(colour);
        pf::gfx::Context::current()->fillRect(pf::gfx::Rect(0, 0, 320, 51));
        const auto png = pf::gfx::ImageContext::currentImage()->pngData();
        pf::gfx::ImageContext::end();
        EXPECT_TRUE(pf::Files::writeAtomically(picturePath(name), png));
        return picturePath(name);
    }
    static pf::Dict entry(const std::string& id, int seq, const std::string& path, const std::string& link = "") {
        pf::Dict d{{"kPicLocalPath", path}, {"kBanarID", id}, {"kBanarName", "N" + id}, {"kBanarSeqID", std::to_string(seq)},
                   {"kBanarImgLoction", 0}, {"kBanarShowTime", 0}};
        if (!link.empty()) d["kPicLinkUrl"] = link;
        return d;
    }
    pf::Array three() {
        return {entry("a", 1, writePicture("a.png", Color(1, 0, 0, 1))), entry("b", 2, writePicture("b.png", Color(0, 1, 0, 1))),
                entry("c", 3, writePicture("c.png", Color(0, 0, 1, 1)))};
    }
    // The picture view in a holder (its one subview besides the close button).
    static std::shared_ptr<pf::ui::ImageView> pictureIn(const pf::ui::ImageView& holder) {
        for (const auto& v : holder.subviews())
            if (auto image = std::dynamic_pointer_cast<pf::ui::ImageView>(v)) return image;
        return nullptr;
    }
    std::shared_ptr<pf::ui::ImageView> shownPicture() const {
        return pictureIn(*std::dynamic_pointer_cast<pf::ui::ImageView>(strip->curDisplayView()));
    }

    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<pf::ui::Window> screen;
    std::shared_ptr<NvAdBannerCtrl> strip;
};

TEST_F(NvAdBannerCtrlTest, NoneOrOnePictureAndNoTimer) {
    strip->initAds({});
    EXPECT_EQ(strip->adCount(), 0u);
    EXPECT_TRUE(reports->actions.empty());

    strip->initAds({entry("a", 7, writePicture("a.png", Color(1, 0, 0, 1)))});
    EXPECT_FALSE(strip->hasSwitchTimer());
    EXPECT_EQ(strip->curDisplayView(), strip->switchView1());
    EXPECT_EQ(strip->switchView1()->frame(), (pf::gfx::Rect{0, 0, 320, 50}));
    EXPECT_EQ(strip->switchView2()->frame(), (pf::gfx::Rect{0, -52, 320, 50}));
    ASSERT_TRUE(pictureIn(*strip->switchView1()));
    EXPECT_EQ(pictureIn(*strip->switchView1())->frame(), (pf::gfx::Rect{0, 0, 320, 51}));
    EXPECT_EQ(reports->summary(), std::vector<std::string>{"a 0/1/1 7"});
    ut::advance(30);
    EXPECT_EQ(reports->actions.size(), 1u);
}

TEST_F(NvAdBannerCtrlTest, ThreePicturesRotateEveryTenSecondsWithASlide) {
    strip->initAds(three());
    EXPECT_TRUE(strip->hasSwitchTimer());
    ut::advance(9.9);
    EXPECT_EQ(strip->curDisplayAdIndex(), 0);
    ut::advance(0.1);
    EXPECT_EQ(strip->curDisplayAdIndex(), 1);
    // Half-way through the 0.3 s ease-in-out slide the new holder is on its way up.
    ut::advance(0.15);
    const double y = strip->switchView2()->layer().presentationState().position.y;
    EXPECT_GT(y, 25 + 1);
    EXPECT_LT(y, 25 + 49);
    ut::advance(0.15);
    EXPECT_DOUBLE_EQ(strip->switchView2()->layer().presentationState().position.y, 25);
    EXPECT_EQ(strip->switchView1()->frame(), (pf::gfx::Rect{0, -52, 320, 50}));
    EXPECT_EQ(strip->curDisplayView(), strip->switchView2());

    ut::advance(9.7);
    EXPECT_EQ(strip->curDisplayAdIndex(), 2);
    ut::advance(10);
    EXPECT_EQ(strip->curDisplayAdIndex(), 0);
    EXPECT_EQ(strip->curDisplayView(), strip->switchView2());
    EXPECT_EQ(reports->summary(),
              (std::vector<std::string>{"a 0/1/1 1", "b 0/1/1 2", "c 0/1/1 3", "a 0/1/1 1"}));
}

TEST_F(NvAdBannerCtrlTest, PauseStopsTicksAndReports) {
    strip->initAds(three());
    strip->pasueAdsTimer(true);
    ut::advance(25);
    EXPECT_EQ(strip->curDisplayAdIndex(), 0);
    EXPECT_EQ(reports->actions.size(), 1u);
    strip->pasueAdsTimer(false);
    ut::advance(5);
    EXPECT_EQ(strip->curDisplayAdIndex(), 1);
    EXPECT_EQ(reports->actions.size(), 2u);
}

TEST_F(NvAdBannerCtrlTest, AMissingFileStopsTheRotationAndAsksForAReload) {
    strip->initAds(three());
    pf::Files::remove(picturePath("c.png"));
    ut::advance(10);
    EXPECT_EQ(host->reloads, 1);
    EXPECT_FALSE(strip->hasSwitchTimer());
    EXPECT_EQ(strip->curDisplayAdIndex(), 0);
    ut::advance(30);
    EXPECT_EQ(host->reloads, 1);
}

TEST_F(NvAdBannerCtrlTest, GifPicturesAnimateOnlyWithTheLowerCaseExtension) {
    const auto gif = testsupport::hexBytes(kGifHex);
    ASSERT_EQ(pf::gfx::Image::framesWithData(gif).size(), 2u);
    ASSERT_TRUE(pf::Files::writeAtomically(picturePath("x.gif"), gif));
    ASSERT_TRUE(pf::Files::writeAtomically(picturePath("y.GIF"), gif));
    strip->initAds({entry("g", 1, picturePath("x.gif"))});
    ASSERT_TRUE(shownPicture());
    EXPECT_TRUE(shownPicture()->isAnimating());
    EXPECT_EQ(shownPicture()->animationImages().size(), 2u);
    strip->initAds({entry("g", 1, picturePath("y.GIF"))});
    ASSERT_TRUE(shownPicture());
    EXPECT_FALSE(shownPicture()->isAnimating());
    EXPECT_TRUE(shownPicture()->image());

    // A ".gif" the decoder refuses makes no view: nothing shown, nothing reported.
    ASSERT_TRUE(pf::Files::writeAtomically(picturePath("bad.gif"), pf::Data{1, 2, 3}));
    reports->actions.clear();
    strip->initAds({entry("g", 1, picturePath("bad.gif"))});
    EXPECT_FALSE(pictureIn(*strip->switchView1()));
    EXPECT_TRUE(reports->actions.empty());
}

TEST_F(NvAdBannerCtrlTest, CloseReportsAndTellsTheHostHowManyAreLeft) {
    strip->initAds({entry("a", 7, writePicture("a.png", Color(1, 0, 0, 1)))});
    ut::runUntilIdle();
    ut::tap(*strip->closeButton1());
    ASSERT_EQ(host->closed.size(), 1u);
    EXPECT_EQ(host->closed[0], (std::pair<std::string, int>{picturePath("a.png"), 0}));
    EXPECT_EQ(reports->summary(), (std::vector<std::string>{"a 0/1/1 7", "a 2/2/1 7"}));
    EXPECT_TRUE(host->links.empty()) << "the close button is not a tap on the picture";

    strip->initAds(three());
    ut::tap(*strip->closeButton1());
    EXPECT_EQ(host->closed.back().second, 2);
    EXPECT_FALSE(strip->hasSwitchTimer());
}

TEST_F(NvAdBannerCtrlTest, TapsOpenStoreLinksOrHandTheLinkToTheHost) {
    std::vector<std::string> opened;
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("http", [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const std::string pic = writePicture("a.png", Color(1, 0, 0, 1));
    const struct {
        const char* link;
        std::optional<std::string> toHost;  // nullopt: the host is not told
        bool opens;
        bool portal;
    } cases[] = {
        {"http://store.example/app/1", std::nullopt, true, false},
        {"http://www.vell.example/page", "http://www.vell.example/page", false, false},
        {"cloudsms://category/3", "cloudsms://category/3", false, false},
        {"http://login.vell.example/x|imei|k", std::nullopt, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        host->links.clear();
        opened.clear();
        strip->initAds({entry("a", 4, pic, c.link)});
        reports->actions.clear();
        ut::runUntilIdle();
        ut::tap(*strip->switchView1());
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens || !c.toHost) {
            EXPECT_EQ(host->links.size(), c.opens ? 0u : 1u);
            if (c.portal) {
                EXPECT_EQ(host->links[0], std::nullopt);
            }
        } else {
            ASSERT_EQ(host->links.size(), 1u);
            EXPECT_EQ(host->links[0], c.toHost);
            EXPECT_EQ(host->names[0], "Na");
        }
        EXPECT_EQ(reports->summary(), std::vector<std::string>{"a 1/2/1 4"});
    }
    pf::ui::Application::sharedApplication().setURLHandlerForScheme("http", {});

    // Page results of the last tapped picture.
    reports->actions.clear();
    strip->noitfyJumpWebViewOk();
    strip->noitfyJumpWebViewFaild();
    EXPECT_EQ(reports->summary(), (std::vector<std::string>{"a 0/3/1 4", "a 0/3/0 4"}));
    EXPECT_EQ(reports->actions[0]["confirmtype"], pf::Value(0));
    EXPECT_EQ(reports->actions[0]["time"], pf::Value(int64_t(pf::Clock::wallTime())));
}

TEST_F(NvAdBannerCtrlTest, LinkExpansionTable) {
    pf::UserDefaults::standard().set(PBAccountCryptUtil::kUserNameKey, "me@vell");
    const std::string id = StringUrl::URLEncodedString(DeviceDetection::deviceID());
    const std::string ver = pf::Bundle::infoValue("CFBundleVersion").toString();
    const std::string appid = std::to_string(ZrProtocolSettings::productCode());
    const auto hex = [](const std::string& text, const std::string& key) { return CPushBannarUtil::doEncryptBannarUrl(text, key); };
    const struct {
        std::optional<std::string> link;
        std::optional<std::string> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"http://www.vell.example/a", "http://www.vell.example/a"},
        {"http://www.vell.example/a|imei", "http://www.vell.example/a|imei"},
        {"http://www.vell.example/a$id?x=$id|imei,soft|key1",
         "http://www.vell.example/a?x=" + hex("imei=" + id + "&soft=p", "key1")},
        {"http://vell.example/b|vell,uuid,no,ver,appid,subp,what,soft|k2",
         "http://vell.example/b" + hex("vell=me%40vell&uuid=10001&no=138%200000&ver=" + ver + "&appid=" + appid +
                                           "&subp=301&&soft=p",
                                       "k2")},
        // Another host gets the identifying pieces empty, their "&" kept.
        {"http://other.example/c|imei,soft,vell,uuid,no|k3", "http://other.example/c" + hex("&soft=p&&&", "k3")},
        {"http://notvell.example/c|imei|k3", "http://notvell.example/c" + hex("", "k3")},
        {"http://login.vell.example/d|imei|k4", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NvAdBannerCtrl::getBuildUpUrl(c.link), c.expected) << c.link.value_or("none");

    pf::UserDefaults::standard().set(PBAccountCryptUtil::kUserNameKey, "");
    EXPECT_EQ(NvAdBannerCtrl::getBuildUpUrl("http://a.vell.example/|vell|k"), "http://a.vell.example/" + hex("vell=0", "k"));
}

using testsupport::pixelsNear;

TEST_F(NvAdBannerCtrlTest, ScreenshotWithTwoPictures) {
    screen->setBackgroundColor(Color::colorWithRGB255(238, 242, 245));
    strip->initAds({entry("a", 1, writePicture("a.png", Color::colorWithRGB255(230, 120, 30))),
                    entry("b", 2, writePicture("b.png", Color::colorWithRGB255(40, 150, 90)))});
    ut::runUntilIdle();
    const std::string path = testsupport::homePath() + "/banner-strip.png";
    ASSERT_TRUE(ut::saveScreenshot(path));
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) ut::saveScreenshot(std::string(keep) + "/banner-strip.png");
    auto shot = pf::ui::Renderer::renderScreen();
    // The first picture fills the strip but its close corner; the page shows above and below.
    EXPECT_GT(pixelsNear(*shot, {0, 100, 270, 50}, 0xFFE6781E), 270 * 50 * 4 * 9 / 10);
    EXPECT_LT(pixelsNear(*shot, {285, 110, 20, 30}, 0xFFE6781E), 20 * 30 * 4 * 9 / 10) << "the close button";
    EXPECT_GT(pixelsNear(*shot, {0, 60, 320, 40}, 0xFFEEF2F5), 320 * 40 * 4 * 9 / 10);
    EXPECT_EQ(pixelsNear(*shot, {0, 0, 320, 480}, 0xFF28965A), 0);

    // Mid-slide both pictures share the strip; afterwards only the second shows.
    ut::advance(10.15);
    shot = pf::ui::Renderer::renderScreen();
    EXPECT_GT(pixelsNear(*shot, {0, 100, 270, 51}, 0xFFE6781E), 1000);
    EXPECT_GT(pixelsNear(*shot, {0, 100, 270, 51}, 0xFF28965A), 1000);
    ut::advance(0.2);
    shot = pf::ui::Renderer::renderScreen();
    EXPECT_EQ(pixelsNear(*shot, {0, 0, 320, 480}, 0xFFE6781E), 0);
    EXPECT_GT(pixelsNear(*shot, {0, 100, 270, 50}, 0xFF28965A), 270 * 50 * 4 * 9 / 10);
    if (const char* keep = std::getenv("BREVIX_SCREENSHOT_DIR")) ut::saveScreenshot(std::string(keep) + "/banner-strip-2.png");
}

}  // namespace
