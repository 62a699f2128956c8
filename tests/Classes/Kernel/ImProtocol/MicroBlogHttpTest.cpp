// Microblog sharing over HTTP against a test server playing the two gateways: each request is
// POSTed to its gateway and its outcome delivered once under "RespMicorBlogMsg".
#include <gtest/gtest.h>

#include <mutex>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Platform/Core/Settings.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/MicroBlogGateway.h"

namespace {

using testsupport::MicroBlogGateway;

class MicroBlogHttpTest : public EngineTest {
protected:
    void SetUp() override {
        manualClock = false;
        EngineTest::SetUp();
        for (const char* path : {"/g/api", "/fileupload_pellax/api"})
            gateway.http().Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                posted.push_back({req.path, pf::Data(req.body.begin(), req.body.end())});
                res.status = status;
                res.set_content(std::string(answer.begin(), answer.end()), "application/octet-stream");
            });
        gateway.start();
        pf::Settings::set("MicroBlogGatewayURL", gateway.url("/g/api"));
        pf::Settings::set("MicroBlogPictureGatewayURL", gateway.url("/fileupload_pellax/api"));
        ZrEngine::GetInstance().registerFunctionWithTargetSelectorKey(results->callback(), "RespMicorBlogMsg");
    }
    void TearDown() override { gateway.stop(); }

    // Waits for the first result, then a little longer for any that should not come.
    std::vector<pf::Value> outcome() {
        pf::RunLoop::main().runUntil([&] { return !results->calls.empty(); }, 10.0);
        pf::RunLoop::main().runUntil([] { return false; }, 0.2);
        std::vector<pf::Value> values;
        for (const auto& call : results->calls) values.push_back(call.result);
        results->calls.clear();
        return values;
    }

    struct Posted {
        std::string path;
        pf::Data body;
    };
    std::vector<Posted> requests() {
        std::lock_guard lock(mutex);
        return posted;
    }

    testsupport::HttpTestServer gateway;
    std::mutex mutex;
    std::vector<Posted> posted;
    // What the gateway answers next.
    void respond(pf::Data body, int code = 200) {
        std::lock_guard lock(mutex);
        answer = std::move(body);
        status = code;
    }
    int status = 200;
    pf::Data answer;
    std::shared_ptr<Recorder> results = recorder();
};

TEST_F(MicroBlogHttpTest, ALoginIsPostedToTheGatewayAndItsReplyDeliveredOnce) {
    respond(MicroBlogGateway::reply("login", {{"ret", 0}, {"sid", "session-9"}}));
    engine().loginCorvantaMicroBlogPwd("me@mb", "pw");
    EXPECT_EQ(outcome(), (std::vector<pf::Value>{pf::Dict{
                             {"Result", 256}, {"FuncName", ""}, {"MsgString", "session-9"}, {"MsgData", ""}}}));
    const auto seen = requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/g/api");
    const auto request = MicroBlogGateway::read(seen[0].body);
    EXPECT_EQ(request.function, "login");
    EXPECT_EQ(request.inner.at("un"), "me@mb");

    // The text post carries the new session; the picture goes to the picture gateway.
    respond(MicroBlogGateway::reply("postMsg", {{"ret", 0}}));
    engine().CorvantaMicroPostMsgPicUrl("hi", std::nullopt);
    EXPECT_EQ(outcome().at(0)["Result"], pf::Value(262));
    respond(MicroBlogGateway::reply("postPicMsg", {{"ret", 1}, {"picURL", "http://pic/2"}}));
    engine().CorvantaMicroPostPicMsgPicTypePicData("look", 1, {1, 2, 3});
    EXPECT_EQ(outcome().at(0)["MsgString"], pf::Value("http://pic/2"));
    const auto all = requests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(MicroBlogGateway::read(all[1].body).inner.at("sid"), "session-9");
    EXPECT_EQ(all[2].path, "/fileupload_pellax/api");
}

TEST_F(MicroBlogHttpTest, FailuresAreReportedOnceAsTransportFailures) {
    // A refused reply, body and all, is reported once.
    respond(MicroBlogGateway::reply("login", {{"ret", 0}, {"sid", "session-9"}}), 404);
    engine().CorvantaMicroVerifyVerifyCodeVerifyKey("me", "1234", "vk");
    EXPECT_EQ(outcome(), (std::vector<pf::Value>{pf::Dict{{"Result", 267}}}));
    EXPECT_TRUE(ImProtocol::Context::Instance().microBlogSid.empty());

    // A reply that does not read is no answer of the gateway.
    respond({1, 2, 3});
    engine().loginCorvantaMicroBlogPwd("me", "pw");
    EXPECT_EQ(outcome(), (std::vector<pf::Value>{pf::Dict{
                             {"Result", 269}, {"FuncName", ""}, {"MsgString", ""}, {"MsgData", ""}}}));

    // Nobody listening.
    gateway.stop();
    engine().loginCorvantaMicroBlogPwd("me", "pw");
    EXPECT_EQ(outcome(), (std::vector<pf::Value>{pf::Dict{{"Result", 267}}}));
}

TEST_F(MicroBlogHttpTest, TheFacadeStartsOnlyRequestsForTheService) {
    respond(MicroBlogGateway::reply("postMsg", {{"ret", 0}}));
    auto& facade = ZrEngine::GetInstance();
    facade.registerFunctionWithTargetSelectorKeyArg(recorder()->callback(), "ReqMbSendTextMsg",
                                                    pf::Dict{{"ToMb", "other"}, {"TextContent", "x"}});
    facade.registerFunctionWithTargetSelectorKeyArg(results->callback(), "ReqMbSendTextMsg",
                                                    pf::Dict{{"ToMb", "corvanta"}, {"TextContent", "x"}});
    EXPECT_EQ(outcome().size(), 1u);
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(MicroBlogHttpTest, ASessionExistsOnceAnIdOfSixCharactersWasGiven) {
    auto& e = engine();
    EXPECT_FALSE(e.isLoginOK(std::nullopt));
    EXPECT_FALSE(e.isLoginOK("abcde"));
    EXPECT_TRUE(ImProtocol::Context::Instance().microBlogSid.empty());
    EXPECT_TRUE(e.isLoginOK("abcdef"));
    EXPECT_TRUE(e.isLoginOK(""));
    EXPECT_EQ(ImProtocol::Context::Instance().microBlogSid, "abcdef");
}

}  // namespace
