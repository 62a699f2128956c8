// The plug-in command through the real request engine, over the link to the scripted
// messaging server; plug-in pushes through the real message manager.
#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/PluginPack.h"
#include "Classes/Kernel/ImProtocol/Plenn/PluginState.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCTransLivePlugin.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Platform/Core/Settings.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/Classes/Kernel/ImProtocol/Plenn/FakeResultEnvironment.h"
#include "tests/support/FakeMessagingServer.h"

namespace {

using testsupport::FakeMessagingServer;

// Runs each test against a live link: SetUp brings the connection up, a test scripts the next
// answer with answer() and list(), and roundTrip() sends through the manager and gives the reply
// time to land. lastSwitch() then looks at the same exchange from the server's side.
class NvPluginServerTest : public EngineTest {
protected:
    // The server has to listen before the engine is asked to connect, and the body must not start
    // before the "connect" callback has fired, or the first request could leave without a link. A
    // failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        manualClock = false;
        EngineTest::SetUp();
        engine().setFrameSink(nullptr);
        NvFileManager::setUinSource([] { return std::optional<std::string>("10001"); });
        NvFileManager::initUserDir();
        ASSERT_TRUE(server.startAsMessagingHost());
        auto connected = recorder();
        ZrEngine::GetInstance().registerFunctionWithTargetSelectorKeyArg(connected->callback(), "connect", {});
        ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return !connected->calls.empty(); }));
    }
    // The source is set through a static call and would outlive this fixture object, so it is
    // cleared for whichever test runs next.
    void TearDown() override { NvFileManager::setUinSource(nullptr); }

    // Two levels can vary separately: cmd and data sit inside the pack, while code goes on the
    // frame around it. answer(4, {}, 1) is therefore a well-formed pack inside a reply that
    // reports an error.
    static FakeMessagingServer::Frame answer(int8_t cmd, const pf::Data& data, int32_t code = 0) {
        PLENN::PluginPack pack;
        pack.pluginCmd = cmd;
        pack.md5 = "m";
        pack.data = data;
        auto frame = FakeMessagingServer::reply("CMD_SCTransLivePlugin", pack);
        frame.resultCode = code;
        return frame;
    }
    // Only the first plug-in gets status 1; the second keeps the default, so the test has one to
    // find switched on and one to switch. The tel values are what lastSwitch() reports, so a
    // switch of the second shows up as "911".
    static pf::Data list() {
        PLENN::SCTransLivePlugin l;
        l.plugins.resize(2);
        l.plugins[0].id = wireId(900, "", 4);
        l.plugins[0].id.tel = "901";
        l.plugins[0].name = "天气";
        l.plugins[0].status = 1;
        l.plugins[1].id = wireId(910, "", 4);
        l.plugins[1].id.tel = "911";
        l.plugins[1].name = "新闻";
        return bareBytes(l);
    }
    // The (id, state) pairs of the last switch request the server saw.
    std::vector<std::pair<std::string, int>> lastSwitch() const {
        PLENN::PluginPack pack;
        std::vector<std::pair<std::string, int>> out;
        const auto seen = server.received("CMD_CSTransLivePlugin");
        // The empty check comes first because back() on an empty vector is undefined. No request,
        // or one that does not decode, gives an empty result, which fails the caller's comparison.
        if (seen.empty() || ZrBodyDecoder::read(seen.back().body, pack) != ZrDecodeStatus::Ok) return out;
        std::vector<PLENN::PluginState> states;
        marsk::KirazInputStream is(pack.data.data(), pack.data.size());
        is.read(states, 0, false);
        for (const auto& s : states) out.emplace_back(s.id.tel, s.localStatus);
        return out;
    }
    // Sends one request and waits for its reply to reach the manager.
    void roundTrip(const std::function<void()>& send) {
        // Requests pile up over the test, so the wait is for one more than were there before: with
        // two already seen, it waits for the third.
        const size_t before = server.received("CMD_CSTransLivePlugin").size();
        send();
        ASSERT_TRUE(server.waitForReceived("CMD_CSTransLivePlugin", before + 1));
        // The predicate is constantly false, so this runs to its 0.3 limit and its result is
        // ignored. Seeing the request at the server says nothing about the reply, which still has
        // to travel back and be handled.
        FakeMessagingServer::waitUntil([] { return false; }, 0.3);
    }

    FakeMessagingServer server;
};

TEST_F(NvPluginServerTest, ListSwitchErrorAndAnUnreadableListOverTheLink) {
    auto& plugins = NvPluginManager::GetInstance();
    server.answer("CMD_CSTransLivePlugin", answer(2, list()));
    roundTrip([&] { plugins.refreshPluginList(); });
    ASSERT_EQ(plugins.getPluginList().size(), 2u);
    EXPECT_EQ(plugins.getPluginList()[0]->pluginName(), "天气");
    EXPECT_TRUE(plugins.getPluginList()[0]->pluginLocalStatus());

    // A switch: the packer carries the node; the reply confirms it.
    server.answer("CMD_CSTransLivePlugin", answer(4, {}));
    // The node is held on purpose: the last check compares pointers, so it would notice a list
    // rebuilt with equal contents.
    const auto news = plugins.getPluginList()[1];
    roundTrip([&] { plugins.setPluginStatus(news, true); });
    EXPECT_EQ(lastSwitch(), (std::vector<std::pair<std::string, int>>{{std::string("911"), 1}}));
    EXPECT_TRUE(news->pluginStatus());

    // A server error leaves the switch unconfirmed.
    server.answer("CMD_CSTransLivePlugin", answer(4, {}, 1));
    roundTrip([&] { plugins.setPluginStatus(news, false); });
    // The two flags part here: the local one takes the requested value at once, while
    // pluginStatus() keeps the last value a reply confirmed, which is the true from the step
    // before.
    EXPECT_TRUE(news->pluginStatus());
    EXPECT_FALSE(news->pluginLocalStatus());

    // A list that does not read changes nothing.
    server.answer("CMD_CSTransLivePlugin", answer(2, pf::Data{0xFF, 0x01, 0x02}));
    roundTrip([&] { plugins.refreshPluginList(); });
    ASSERT_EQ(plugins.getPluginList().size(), 2u);
    EXPECT_EQ(plugins.getPluginList()[1], news);
}

}  // namespace
