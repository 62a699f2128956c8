// Microblog gateway packets: the requests as the gateway reads them, and the reading of its
// replies, by function and result.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MicroBlog.h"
#include "Platform/Core/Settings.h"
#include "tests/support/MicroBlogGateway.h"

namespace {

namespace MB = ImProtocol::MicroBlog;
using testsupport::MicroBlogGateway;

class MicroBlogTest : public ::testing::Test {
protected:
    int32_t parse(const pf::Data& body, MB::Texts& texts) { return MB::ParseResponse(context, body.data(), body.size(), texts); }
    int32_t parse(const pf::Data& body) {
        MB::Texts texts;
        return parse(body, texts);
    }
    ImProtocol::Context& context = ImProtocol::Context::Instance();
};

TEST_F(MicroBlogTest, RequestsCarryTheClientAndTheirValuesUnderTheGatewayKey) {
    const pf::Data login = MB::LoginRequest(context, "me@mb", "");
    const auto r = MicroBlogGateway::read(login);
    EXPECT_EQ(r.lengthField, login.size());  // the packet's own length, not added twice
    EXPECT_EQ(r.servant, "MicroBlogServer");
    EXPECT_EQ(r.function, "login");
    EXPECT_EQ(r.requestId, 0);
    EXPECT_EQ(r.imei, "123456789012345");
    EXPECT_EQ(r.version, 0);
    EXPECT_EQ(r.userAgent, "BRV_QF/878577&EY/588169&TJZ&329261&bx&LC&E0");
    const std::string licence = pf::Settings::string("MicroBlogLicence");
    EXPECT_EQ(r.licence, pf::Data(licence.begin(), licence.end()));
    EXPECT_EQ(r.inner, (std::map<std::string, std::string>{
                           {"un", "me@mb"}, {"pwd", "d41d8cd98f00b204e9800998ecf8427e"}, {"codeType", "0"}}));

    const auto verify = MicroBlogGateway::read(MB::VerifyRequest(context, "me@mb", "vk", "1234"));
    EXPECT_EQ(verify.requestId, 1);
    EXPECT_EQ(verify.function, "verifyCode");
    EXPECT_EQ(verify.inner, (std::map<std::string, std::string>{
                                {"un", "me@mb"}, {"verifyKey", "vk"}, {"verifyCode", "1234"}, {"codeType", "0"}}));
    EXPECT_EQ(MicroBlogGateway::read(MB::LoginRequest(context, "me", "abc")).inner.at("pwd"),
              "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(MicroBlogTest, ALoginsSessionGoesWithThePostsThatFollow) {
    MB::Texts texts;
    EXPECT_EQ(parse(MicroBlogGateway::reply("login", {{"ret", 0}, {"sid", "session-1"}}), texts), MB::kLoginOK);
    EXPECT_EQ(texts.message, "session-1");
    EXPECT_EQ(context.microBlogSid, "session-1");

    const auto post = MicroBlogGateway::read(MB::TextPostRequest(context, "hello", "http://pic"));
    EXPECT_EQ(post.function, "postMsg");
    EXPECT_EQ(post.inner, (std::map<std::string, std::string>{{"sid", "session-1"}, {"postType", "0"}, {"content", "hello"}}));

    const auto picture = MicroBlogGateway::read(MB::PicturePostRequest(context, "look", 2, {'J', 0, 'P'}));
    EXPECT_EQ(picture.function, "postPicMsg");
    EXPECT_EQ(picture.inner, (std::map<std::string, std::string>{{"sid", "session-1"},
                                                                 {"content", "look"},
                                                                 {"postType", "0"},
                                                                 {"picType", "2"},
                                                                 {"picData", std::string("J\0P", 3)}}));
}

TEST_F(MicroBlogTest, RepliesGiveTheirResultCodeAndTexts) {
    const struct {
        const char* function;
        int ret;
        int32_t code;
        const char* message;
        const char* data;
    } cases[] = {
        {"login", 101, MB::kLoginNeedsVerify, "vk", "http://verify"},
        {"verifyCode", 101, MB::kLoginNeedsVerify, "vk", "http://verify"},
        {"login", 203, MB::kLoginRefused203, "why", ""},
        {"login", 209, MB::kLoginRefused209, "why", ""},
        {"verifyCode", -100, MB::kLoginError, "why", ""},
        {"login", -10, MB::kLoginError, "why", ""},
        {"login", 7, MB::kLoginFailed, "why", ""},
        {"postMsg", 0, MB::kPostOK, "", ""},
        {"postMsg", 3, MB::kPostFailed, "why", ""},
        {"postPicMsg", 0, MB::kPicturePostOK, "", ""},
        {"postPicMsg", 1, MB::kPicturePostAddress, "http://pic/1", ""},
        {"postPicMsg", 2, MB::kPicturePostFailed, "why", ""},
        {"share", 0, MB::kUnknown, "", ""},
    };
    context.microBlogSid = "kept";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.ret));
        MicroBlogGateway::Map values{{"ret", c.ret}, {"errorstring", "why"}, {"verifyKey", "vk"},
                                     {"verifyUrl", "http://verify"}, {"picURL", "http://pic/1"}};
        MB::Texts texts{"given", "", ""};
        EXPECT_EQ(parse(MicroBlogGateway::reply(c.function, values), texts), c.code);
        EXPECT_EQ(texts.function, "given");
        EXPECT_EQ(texts.message, c.message);
        EXPECT_EQ(texts.data, c.data);
    }
    EXPECT_EQ(context.microBlogSid, "kept");
}

TEST_F(MicroBlogTest, RepliesThatDoNotReadGiveTheUnknownCode) {
    context.microBlogSid = "kept";
    const pf::Data good = MicroBlogGateway::reply("postMsg", {{"ret", 0}});
    pf::Data cut = good;
    cut.resize(cut.size() - 3);
    const pf::Data cases[] = {
        {},
        {0, 0, 0},
        cut,
        pf::Data(good.begin(), good.begin() + 4),
        MicroBlogGateway::reply("login", {{"ret", 0}}),                             // no session id
        MicroBlogGateway::reply("login", {{"ret", 203}}),                           // no error text
        MicroBlogGateway::reply("postMsg", {{"ret", "0"}}),                         // mistyped
        MicroBlogGateway::reply("postMsg", {}),                                     // no result
        MicroBlogGateway::reply("postMsg", {{"ret", 0}}, "another16bytekey"),       // another key
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(parse(cases[i]), MB::kUnknown) << i;
    EXPECT_EQ(context.microBlogSid, "kept");
}

}  // namespace
