// The software-update check: the request against bytes worked out field by field, the reply
// table, the stored release, and the backup screen's alerts against the update endpoint.
#include "Classes/UI/Sync/VellOstrelSecureUtil.h"

#include <gtest/gtest.h>

#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/UI/Sync/SoftUpdateInfo.h"
#include "Classes/UI/Sync/VellOstrelSyncViewController.h"
#include "Classes/UI/Sync/VellOstrelUpdateResult.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Window.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/support/BannerReplies.h"
#include "tests/support/HexBytes.h"
#include "tests/support/StatisticsServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace t = pf::ui::testing;
using namespace bannertest;
using testsupport::toHex;

std::string hexOf(const std::string& s) { return toHex(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

struct RawPacket : drolv::UniPacket {
    const std::vector<uint8_t>& attribute(const std::string& name, const std::string& type) { return _data.at(name).at(type); }
};

VELLOSTREL::CloudCmd updateCmd(const std::string& url, int major, int minor, int hotfix, int build) {
    VELLOSTREL::SoftUpdateInfo info;
    info.url = url;
    info.version.major = major;
    info.version.minor = minor;
    info.version.build = hotfix;
    info.buildNo = build;
    return command(200, payloadOf(info), 1);
}

VELLOSTREL::CloudInfo announcement(int display, int action, std::vector<VELLOSTREL::CloudCmd> cmds) {
    auto info = banner("u", 0, std::move(cmds));
    info.tips.title = "新版本";
    info.tips.msg = "请更新";
    info.tips.bannarPos = display;
    info.tips.actType = action;
    return info;
}

pf::Data plainReply(const VELLOSTREL::ServerCmdInfo& info) {
    const auto plain = VellOstrelCommonFunction::TeaDecrypt(body(info));
    return plain.value_or(pf::Data{});
}

void useConfig() {
    auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
    config.setImei("860001");
    config.setLc("LC01");
    config.setImsi("12345");
    config.majorVersionCode = 1;
    config.minorVersionCode = 0;
    config.buildVersionCode = 1000;
}

TEST(VellOstrelSecureUtil, TheRequestIsFramedOnceAndFilledFieldByField) {
    useConfig();
    const std::string plain = VellOstrelSecureUtil::requestPacket();
    ASSERT_GT(plain.size(), 30u);
    const uint32_t len = uint32_t(uint8_t(plain[0])) << 24 | uint32_t(uint8_t(plain[1])) << 16 |
                         uint32_t(uint8_t(plain[2])) << 8 | uint8_t(plain[3]);
    EXPECT_EQ(len, plain.size()) << "one length word, counting itself";
    // Envelope: version 2, packet and message kinds 0, request id 0, "info", "getUpdatesV2".
    EXPECT_EQ(hexOf(plain.substr(4, 25)), "10 02 2C 3C 4C 56 04 " + hexOf("info") + " 66 0C " + hexOf("getUpdatesV2"));

    RawPacket packet;
    packet.decode(plain.data(), plain.size());
    EXPECT_EQ(toHex(packet.attribute("phonetype", "VELLOSTREL.PhoneType")), "0A 00 03 11 01 2D 0B");
    EXPECT_EQ(toHex(packet.attribute("vecclient", "list<VELLOSTREL.ClientVersionInfo>")),
              "09 00 01 0A 00 07 10 01 26 24 " + hexOf("buildno=1000&version=1.0&productid=3") + " 0B");
    EXPECT_EQ(toHex(packet.attribute("userinfo", "VELLOSTREL.UserInfo")),
              "0A 06 06 " + hexOf("860001") + " 16 00 26 00 36 00 46 04 " + hexOf("LC01") +
                  " 56 00 66 00 7C 80 03 9A 10 01 2C 3C 0B A6 00 B6 05 " + hexOf("12345") +
                  " CC DC EC F1 0F 03 E8 F6 10 00 FC 11 0B");
}

TEST(VellOstrelSecureUtil, TheReplyTable) {
    const auto forced = announcement(10, 1, {updateCmd("https://dl.example/a", 2, 1, 3, 1200)});
    struct Case {
        const char* name;
        pf::Data reply;
        int value;
        std::string title, url;
    };
    auto badRecord = command(200, {1, 2, 3}, 1);
    const Case cases[] = {
        {"display 10, forced", plainReply(reply({forced})), 3, "新版本", "https://dl.example/a"},
        {"display 10, optional", plainReply(reply({announcement(10, 0, {updateCmd("u2", 2, 1, 3, 1200)})})), 2, "新版本", "u2"},
        {"display 2, optional", plainReply(reply({announcement(2, 0, {updateCmd("u3", 2, 1, 3, 1200)})})), 2, "新版本", "u3"},
        {"display 3: not announced", plainReply(reply({announcement(3, 1, {updateCmd("u4", 2, 1, 3, 1200)})})), 0, "", "u4"},
        {"display 2 without 200", plainReply(reply({announcement(2, 1, {command(302, {}, 1)})})), 0, "新版本", ""},
        {"unreadable record", plainReply(reply({announcement(10, 1, {badRecord})})), 1, "新版本", ""},
        {"not a packet", pf::Data{1, 2, 3, 4, 5}, 1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = VellOstrelSecureUtil::ParseGetUpdateV2(c.reply);
        EXPECT_EQ(r->iUpateValue, c.value);
        EXPECT_EQ(r->iTiptitle, c.title);
        EXPECT_EQ(r->iTipBody, c.title.empty() ? "" : "请更新");
        EXPECT_EQ(r->iUrl, c.url);
        if (!c.url.empty()) {
            EXPECT_EQ(r->iPVersion, 2);
            EXPECT_EQ(r->iCVersion, 1);
            EXPECT_EQ(r->iHotfixNo, 3);
            EXPECT_EQ(r->iBuildNo, 1200);
        }
    }
    // A later command overwrites an earlier one.
    const auto r = VellOstrelSecureUtil::ParseGetUpdateV2(
        plainReply(reply({forced, announcement(10, 0, {updateCmd("https://dl.example/b", 2, 2, 0, 1300)})})));
    EXPECT_EQ(r->iUpateValue, 2);
    EXPECT_EQ(r->iUrl, "https://dl.example/b");
}

TEST(VellOstrelSecureUtil, AReleaseIsAnnouncedOnceAndAnUnreadableReplyIsNeitherStoredNorStamped) {
    pf::Clock::useManual();
    pf::Clock::setManualWallTime(1'000'000);
    VellOstrelUpdateResult result;
    result.iUpateValue = 3;
    result.iUrl = "https://dl.example/a";
    result.iPVersion = 2, result.iCVersion = 1, result.iHotfixNo = 3, result.iBuildNo = 1200;
    EXPECT_FALSE(VellOstrelSecureUtil::GetLastUpdateDate());
    EXPECT_TRUE(VellOstrelSecureUtil::CheckResult(result));
    EXPECT_EQ(VellOstrelSecureUtil::GetLastUpdateDate(), 1'000'000);
    EXPECT_EQ(VellOstrelSecureUtil::GetLastUpdateUrl(), "https://dl.example/a");
    pf::Clock::setManualWallTime(1'000'000 + 86400);
    EXPECT_FALSE(VellOstrelSecureUtil::CheckResult(result));
    EXPECT_EQ(VellOstrelSecureUtil::GetLastUpdateDate(), 1'000'000 + 86400);

    VellOstrelUpdateResult unreadable;
    unreadable.iUpateValue = 1;
    pf::Clock::setManualWallTime(2'000'000);
    EXPECT_FALSE(VellOstrelSecureUtil::CheckResult(unreadable));
    EXPECT_EQ(VellOstrelSecureUtil::GetLastUpdateDate(), 1'000'000 + 86400);
    EXPECT_EQ(VellOstrelSecureUtil::GetLastUpdateUrl(), "https://dl.example/a");
}

TEST(VellOstrelSecureUtil, ANewerReleaseComparesMajorMinorHotfixBuildInTurn) {
    useConfig();  // 1.0, hot-fix 0, build 1000
    struct Case {
        int major, minor, hotfix, build;
        bool newer;
    };
    const Case cases[] = {
        {1, 0, 0, 1000, false}, {1, 0, 0, 1001, true}, {1, 0, 1, 0, true},   {1, 1, 0, 0, true},
        {2, 0, 0, 0, true},     {0, 9, 9, 9999, false}, {0, 7, 0, 5000, false},
    };
    auto& defaults = pf::UserDefaults::standard();
    for (const auto& c : cases) {
        defaults.set(VellOstrelSecureUtil::kPVersionKey, c.major);
        defaults.set(VellOstrelSecureUtil::kCVersionKey, c.minor);
        defaults.set(VellOstrelSecureUtil::kHotfixNoKey, c.hotfix);
        defaults.set(VellOstrelSecureUtil::kBuildNoKey, c.build);
        EXPECT_EQ(VellOstrelSecureUtil::IsLastUpdateWork(), c.newer) << c.major << "." << c.minor << "." << c.hotfix << "." << c.build;
    }
}

TEST(VellOstrelSecureUtil, OnlyWebAndStoreLinksAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://dl.example/a", true}, {"HTTP://dl.example/a", true}, {"itms-apps://x/app", true},
        {"javascript:alert(1)", false},  {"file:///etc/passwd", false}, {"", false}, {"dl.example", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(VellOstrelSecureUtil::isOpenableLink(url), ok) << url;
}

class VellOstrelUpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Clock::setManualWallTime(5'000'000);
        useConfig();
        window = t::makeScreen();
        for (const char* scheme : {"https", "http", "javascript"})
            pf::ui::Application::sharedApplication().setURLHandlerForScheme(scheme, [this](const std::string& url) {
                opened.push_back(url);
                return true;
            });
    }
    void answerWith(const VELLOSTREL::ServerCmdInfo& info) {
        server.script("getUpdatesV2", [info](const testsupport::StatisticsServer::Post&) {
            return testsupport::StatisticsServer::replyPacket("getUpdatesV2", "cmdinfo", info);
        });
    }
    std::shared_ptr<VellOstrelSyncViewController> open() {
        auto screen = std::make_shared<VellOstrelSyncViewController>();
        window->setRootViewController(NvNavigationController::withRootViewController(screen));
        t::runUntilIdle();
        t::advance(1);
        return screen;
    }
    // The update alert, once the reply came (or null after a while).
    std::shared_ptr<pf::ui::AlertView> waitForAlert(size_t posts) {
        pf::RunLoop::main().runUntil([&] { return server.posts("getUpdatesV2").size() >= posts; }, 10);
        std::shared_ptr<pf::ui::AlertView> found;
        pf::RunLoop::main().runUntil(
            [&] {
                t::runUntilIdle();
                for (auto& v : t::allViews())
                    if (auto a = std::dynamic_pointer_cast<pf::ui::AlertView>(v); a && a->isVisible()) found = a;
                return bool(found);
            },
            1);
        return found;
    }
    bool tapButton(pf::ui::AlertView& alert, const std::string& title) {
        for (auto& b : alert.buttons())
            if (b && b->currentTitle() == title) {
                t::tap(*b);
                t::runUntilIdle();
                return true;
            }
        return false;
    }

    testsupport::StatisticsServer server;
    std::shared_ptr<pf::ui::Window> window;
    std::vector<std::string> opened;
};

TEST_F(VellOstrelUpdateCheckTest, TheForcedAlertOpensItsLinkAndTheSameReleaseIsAnnouncedOnce) {
    answerWith(reply({announcement(10, 1, {updateCmd("https://dl.example/a", 2, 1, 3, 1200)})}));
    auto screen = open();
    auto alert = waitForAlert(1);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "新版本");
    EXPECT_EQ(alert->message(), "请更新");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    const auto post = server.posts("getUpdatesV2").at(0);
    EXPECT_EQ(post.plain, VellOstrelSecureUtil::requestPacket());
    const auto seen = server.http().requests().back();
    EXPECT_EQ(seen.headers.find("Connection")->second, "close");
    EXPECT_EQ(seen.headers.find("Content-Type")->second, "application/vnd.syncml+wbxml");
    ASSERT_TRUE(tapButton(*alert, "确定"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://dl.example/a"}));
    EXPECT_FALSE(screen->isFirstAppear());

    // Checked within the day: a new screen asks nothing.
    pf::Clock::setManualWallTime(5'000'000 + 10 * 3600);
    screen = open();
    t::advance(2);
    EXPECT_EQ(server.posts("getUpdatesV2").size(), 1u);
    EXPECT_TRUE(screen->isFirstAppear());
    // A day later it asks; the same release is not announced again.
    pf::Clock::setManualWallTime(5'000'000 + 86400 + 60);
    screen = open();
    EXPECT_FALSE(waitForAlert(2));
    EXPECT_EQ(server.posts("getUpdatesV2").size(), 2u);
}

TEST_F(VellOstrelUpdateCheckTest, TheOptionalAlertOpensOnlyThroughOKAndUnsafeLinksNever) {
    struct Case {
        const char* url;
        const char* button;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"https://dl.example/1", "取消", {}},
        {"https://dl.example/2", "确定", {"https://dl.example/2"}},
        {"javascript:alert(1)", "确定", {}},
    };
    int build = 1100;
    size_t posts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        answerWith(reply({announcement(2, 0, {updateCmd(c.url, 2, 0, 0, ++build)})}));
        pf::UserDefaults::standard().remove(VellOstrelSecureUtil::kLastUpdateDateKey);
        open();
        auto alert = waitForAlert(++posts);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->numberOfButtons(), 2);
        ASSERT_TRUE(tapButton(*alert, c.button));
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(VellOstrelUpdateCheckTest, AStoredDateInTheFutureIsStaleAndAFailedCheckStoresNothing) {
    pf::UserDefaults::standard().set(VellOstrelSecureUtil::kLastUpdateDateKey, pf::Date{5'000'000 + 3600});
    server.status = 500;
    server.script("getUpdatesV2", [](const testsupport::StatisticsServer::Post&) {
        return testsupport::StatisticsServer::Answer{200, "not enciphered"};
    });
    auto screen = open();
    EXPECT_FALSE(waitForAlert(1));
    EXPECT_EQ(server.posts("getUpdatesV2").size(), 1u);
    EXPECT_EQ(VellOstrelSecureUtil::GetLastUpdateDate(), 5'000'000 + 3600) << "an unreadable reply is not stamped";
    EXPECT_FALSE(screen->isFirstAppear());
}

}  // namespace
