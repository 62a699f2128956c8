// The cloud store's account calls: request bodies before enciphering, and every reply reader
// on good, odd and broken replies.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/BaseLib/DrolvSync/LoginStatResp.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/Sync/CONFRESP.h"
#include "Classes/Kernel/Sync/DrolvSyncUtil.h"
#include "Classes/Kernel/Sync/LoginResp.h"
#include "Classes/Kernel/Sync/MapFileSyncUtil.h"
#include "Classes/Kernel/Sync/MobileLoginUtil.h"
#include "Classes/Kernel/Sync/RegResp.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VellOstrelSyncEnv.h"
#include "Classes/Kernel/Sync/VerifyResp.h"
#include "Platform/Core/Settings.h"
#include "tests/support/HexBytes.h"

namespace {

using testsupport::toHex;

// Exposes the attribute bytes a packet carries.
struct Opened : drolv::UniPacket {
    std::string bytes(const std::string& name, const std::string& type) const {
        const auto& b = _data.at(name).at(type);
        return std::string(b.begin(), b.end());
    }
    size_t attributes() const { return _data.size(); }
};

// Deciphers a request body and opens its packet; the length word must count the whole text.
Opened Open(const std::optional<pf::Data>& body) {
    Opened p;
    EXPECT_TRUE(body.has_value());
    if (!body) return p;
    std::vector<uint8_t> plain(body->size());
    int n = 0;
    DoDecrypt(body->data(), int(body->size()), plain.data(), n);
    EXPECT_GT(n, 4);
    if (n <= 4) return p;
    const uint32_t length = uint32_t(plain[0]) << 24 | uint32_t(plain[1]) << 16 | uint32_t(plain[2]) << 8 | plain[3];
    EXPECT_EQ(length, uint32_t(n)) << "one length word, counting itself";
    p.decode(plain.data(), size_t(n));
    return p;
}

std::string Hex(const std::string& s) { return toHex(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
std::string Str(uint8_t tag, const std::string& s) { return std::string(1, char(tag << 4 | 6)) + char(s.size()) + s; }
std::string Begin(uint8_t tag) { return std::string(1, char(tag << 4 | 10)); }
const std::string kEnd = "\x0B";

template <class T>
pf::Data Reply(const char* attribute, const T& value, short version = 2) {
    drolv::UniPacket p;
    p.setVersion(version);
    p.servantName = "s";
    p.funcName = "f";
    p.put(attribute, value);
    std::string out;
    p.encode(out);
    return pf::Data(out.begin(), out.end());
}

const std::string kMd5Secret = "5EBE2294ECD0E0F08EAB7690D2A6EE69";  // MD5 of "secret"
const std::string kMd5Empty = "D41D8CD98F00B204E9800998ECF8427E";

TEST(DrolvSyncUtil, SideCallBodies) {
    const std::string acc = Begin(0) + std::string("\x00\x02", 2) + Str(1, "+8613800000000") + Str(2, "sid-1") +
                            Str(3, "E52B7403DC1F6A8B") + kEnd;
    struct Case {
        std::optional<pf::Data> body;
        const char* function;
        const char* type;
        std::string fields;
    } cases[] = {
        {DrolvSyncUtil::LoginStatusQueryRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
             "+8613800000000", 2, "sid-1", "E52B7403DC1F6A8B"),
         "loginStatusQuery", "DROLVSYNC.LoginStatReq", acc},
        {DrolvSyncUtil::QueryOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
             "+8613800000000", 2, "sid-1", "E52B7403DC1F6A8B"),
         "queryOstrelPwd", "DROLVSYNC.OstrelPwdQueryReq", acc},
        {DrolvSyncUtil::SetOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLCWithNewOstrelPassword(
             "+8613800000000", 2, "sid-1", "E52B7403DC1F6A8B", "secret"),
         "setOstrelPwd", "DROLVSYNC.OstrelPwdSetReq", acc + Str(1, kMd5Secret)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        Opened p = Open(c.body);
        EXPECT_EQ(p.version, 2);
        EXPECT_EQ(p.requestId, 0);
        EXPECT_EQ(p.servantName, "drolvsync");
        EXPECT_EQ(p.funcName, c.function);
        EXPECT_EQ(p.attributes(), 1u);
        EXPECT_EQ(Hex(p.bytes("req", c.type)), Hex(Begin(0) + c.fields + kEnd));
    }
    EXPECT_FALSE(DrolvSyncUtil::SetOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLCWithNewOstrelPassword(
        "1", 1, "s", "lc", ""));
}

TEST(DrolvSyncUtil, ResultsMapToEngineCodes) {
    const std::pair<int, int> table[] = {{0, 20001},   {1, 20003},   {2, 20002},   {102, 20004}, {103, 20005},
                                         {105, 20006}, {107, 20008}, {110, 20007}, {104, 20009}, {-1, 20009},
                                         {3, 20009},   {200, 20009}};
    for (auto [server, engine] : table) {
        DROLVSYNC::LoginStatResp r;
        r.result = server;
        const pf::Data reply = Reply("resp", r);
        EXPECT_EQ(DrolvSyncUtil::errorCodeFromDrolvResult(server), engine) << server;
        EXPECT_EQ(DrolvSyncUtil::ParseLoginStatusResponse(reply), engine) << server;
    }
    // The three replies differ only by type name: each reader wants its own.
    DROLVSYNC::LoginStatResp ok;
    EXPECT_EQ(DrolvSyncUtil::ParseQueryOstrelPasswordResponse(Reply("resp", ok)), 20009);
    EXPECT_EQ(DrolvSyncUtil::ParseSetOstrelPasswordResponse(Reply("resp", ok)), 20009);
    // Version 3 keeps no type names and reads the same.
    EXPECT_EQ(DrolvSyncUtil::ParseSetOstrelPasswordResponse(Reply("resp", ok, 3)), 20001);
}

TEST(MobileLoginUtil, RequestBodies) {
    // The fixed code of these calls stays after start-up changed the engine's own.
    VellOstrelSyncEnv::setupConfig();
    ASSERT_NE(VellOstrelEngineConfigUtil::defaultConfigUtil().lc(), "3D41C7EB205F86CA");
    const std::string client = Begin(0) + std::string("\x00\x02", 2) + Str(1, "3.0.0") + Str(2, "3D41C7EB205F86CA") +
                               Str(3, "IPHONE-BRVX:" + DeviceDetection::deviceID()) + Str(4, " 138 0000 0000") +
                               Str(5, "") + kEnd;
    struct Case {
        std::optional<pf::Data> body;
        const char* function;
        const char* type;
        std::string fields;
    } cases[] = {
        {MobileLoginUtil::requestDataForMobileRegisterWithMobileNumberWithPassword(" 138 0000 0000", "secret"),
         "validateMobile", "VELLOSTREL.RegReq", client + Str(1, kMd5Secret) + std::string("\x20\x02", 2)},
        {MobileLoginUtil::requestDataForMobileVerifyWithMobileNumberWithVerifyCode(" 138 0000 0000", " 0123 "),
         "checkVerifyCode", "VELLOSTREL.VerifyReq", client + Str(1, " 0123 ")},
        {MobileLoginUtil::requestDataForMobileLoginWithMobileNumberWithPassword(" 138 0000 0000", ""), "mobileLogin",
         "VELLOSTREL.LoginReq", client + Str(1, kMd5Empty)},
        // Digested over the UTF-8 bytes.
        {MobileLoginUtil::requestDataForMobileLoginWithMobileNumberWithPassword(" 138 0000 0000", "密码"),
         "mobileLogin", "VELLOSTREL.LoginReq", client + Str(1, "A8105204604A0B11E916F3879AAE3B0B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        Opened p = Open(c.body);
        EXPECT_EQ(p.version, 2);
        EXPECT_EQ(p.requestId, 1);
        EXPECT_EQ(p.servantName, "mobile");
        EXPECT_EQ(p.funcName, c.function);
        EXPECT_EQ(p.attributes(), 1u);
        EXPECT_EQ(Hex(p.bytes("cinfo", c.type)), Hex(Begin(0) + c.fields + kEnd));
    }
    EXPECT_FALSE(MobileLoginUtil::requestDataForMobileRegisterWithMobileNumberWithPassword(std::nullopt, "p"));
    EXPECT_FALSE(MobileLoginUtil::requestDataForMobileVerifyWithMobileNumberWithVerifyCode("1", std::nullopt));
    EXPECT_FALSE(MobileLoginUtil::requestDataForMobileLoginWithMobileNumberWithPassword("1", std::nullopt));
}

TEST(MobileLoginUtil, Replies) {
    VELLOSTREL::RegResp reg;
    reg.result.result = 7;
    reg.result.message = "已注册";
    reg.regFlag = 1;
    EXPECT_EQ(MobileLoginUtil::parseMobileRegisterResponseWithData(Reply("sinfo", reg)), 7);
    EXPECT_EQ(MobileLoginUtil::parseMobileRegisterResponseWithData(Reply("sinfo", reg, 3)), 7);
    VELLOSTREL::VerifyResp noFlag;
    EXPECT_EQ(MobileLoginUtil::parseMobileVerifyResponseWithData(Reply("sinfo", noFlag)), 0);
    {
        // A register reply without the flag at tag 1: unreadable, even with result 0.
        drolv::UniPacket p;
        p.servantName = "s";
        p.funcName = "f";
        struct OnlyResult : VELLOSTREL::VerifyResp {
            static std::string className() { return "VELLOSTREL.RegResp"; }
        } r;
        p.put("sinfo", r);
        std::string out;
        p.encode(out);
        EXPECT_EQ(MobileLoginUtil::parseMobileRegisterResponseWithData(pf::Data(out.begin(), out.end())), 404);
    }
    EXPECT_EQ(MobileLoginUtil::parseMobileRegisterResponseWithData(std::nullopt), 404);
    EXPECT_EQ(MobileLoginUtil::parseMobileVerifyResponseWithData(pf::Data{0, 0, 0}), 404);
    EXPECT_EQ(MobileLoginUtil::parseMobileVerifyResponseWithData(Reply("other", noFlag)), 404);

    VELLOSTREL::LoginResp login;
    login.loginKey = "key-9";
    auto dict = MobileLoginUtil::parseLoginKeyResponseWithData(Reply("sinfo", login));
    ASSERT_TRUE(dict);
    EXPECT_EQ((*dict)[KCmdStr_FuncName_MobileLogin_Param_OUT_Result], pf::Value(0));
    EXPECT_EQ((*dict)[KCmdStr_FuncName_MobileLogin_Param_OUT_LoginKey], pf::Value("key-9"));
    EXPECT_FALSE(MobileLoginUtil::parseLoginKeyResponseWithData(Reply("sinfo", noFlag))) << "a verify reply";
    // No key: an empty one; a key that is no UTF-8: left out.
    struct KeyLess : VELLOSTREL::VerifyResp {
        static std::string className() { return "VELLOSTREL.LoginResp"; }
    } keyless;
    keyless.result.result = 3;
    dict = MobileLoginUtil::parseLoginKeyResponseWithData(Reply("sinfo", keyless));
    ASSERT_TRUE(dict);
    EXPECT_EQ((*dict)[KCmdStr_FuncName_MobileLogin_Param_OUT_Result], pf::Value(3));
    EXPECT_EQ((*dict)[KCmdStr_FuncName_MobileLogin_Param_OUT_LoginKey], pf::Value(""));
    login.loginKey = "\xFF\xFE";
    dict = MobileLoginUtil::parseLoginKeyResponseWithData(Reply("sinfo", login));
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->size(), 1u);
    EXPECT_FALSE(MobileLoginUtil::parseLoginKeyResponseWithData(pf::Data{1, 2, 3}));
    EXPECT_FALSE(MobileLoginUtil::parseLoginKeyResponseWithData(std::nullopt));

    EXPECT_FALSE(MobileLoginUtil::decodeResponseData(pf::Data{}));
    EXPECT_FALSE(MobileLoginUtil::decodeResponseData(std::nullopt));
    // The reply body deciphers to the packet bytes, length word first.
    const pf::Data plain = Reply("sinfo", login);
    std::string cipher;
    int n = 0;
    DoEncrypt(std::string(plain.begin(), plain.end()), int(plain.size()), cipher, n);
    EXPECT_EQ(MobileLoginUtil::decodeResponseData(pf::Data(cipher.begin(), cipher.begin() + n)), plain);
}

TEST(MapFileSyncUtil, RequestBodies) {
    const std::string id = Str(1, "IPHONE-BRVX:" + DeviceDetection::deviceID());
    const std::string head = Str(0, "10001") + id + Str(2, "sid-1") + Str(3, "10001.map");
    const pf::Data bytes{0xAA, 0x00, 0xBB};
    const std::string emptyList("\x4D\x00\x0C", 3);
    struct Case {
        int mode;
        std::optional<pf::Data> data;
        const char* function;
        std::string list;
    } cases[] = {
        {0, bytes, "getConf", emptyList},  // mode 0 ignores the bytes
        {1, bytes, "saveConf", std::string("\x4D\x00\x00\x03\xAA\x00\xBB", 7)},
        {1, pf::Data{}, "saveConf", emptyList},
        {2, std::nullopt, "saveConf", emptyList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Opened p = Open(MapFileSyncUtil::requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
            "10001", "sid-1", "10001.map", c.data, c.mode));
        EXPECT_EQ(p.requestId, 1);
        EXPECT_EQ(p.servantName, "sync");
        EXPECT_EQ(p.funcName, c.function);
        EXPECT_EQ(Hex(p.bytes("req", "VELLOSTREL.CONFREQ")), Hex(Begin(0) + head + c.list + kEnd));
    }
    for (int mode : {0, 1}) {
        EXPECT_FALSE(MapFileSyncUtil::requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
            std::nullopt, "k", "f", bytes, mode));
        EXPECT_FALSE(MapFileSyncUtil::requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
            "u", std::nullopt, "f", bytes, mode));
        EXPECT_FALSE(MapFileSyncUtil::requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
            "u", "k", std::nullopt, bytes, mode));
    }
    EXPECT_FALSE(MapFileSyncUtil::requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
        "u", "k", "f", std::nullopt, 1));
}

TEST(MapFileSyncUtil, Replies) {
    VELLOSTREL::CONFRESP resp;
    resp.fileData = {1, 2, 3};
    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(Reply("resp", resp)), (pf::Data{1, 2, 3}));
    resp.fileData.clear();
    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(Reply("resp", resp)), pf::Data{});
    resp.result = 9;
    resp.fileData = {1};
    EXPECT_FALSE(MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(Reply("resp", resp)));
    EXPECT_FALSE(MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(std::nullopt));
    EXPECT_FALSE(MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(pf::Data{0, 0}));

    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(Reply("", short(0))), 0);
    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(Reply("", short(-2))), -2);
    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(Reply("result", short(0))), 404);
    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(Reply("", 0)), 404) << "int32, not short";
    EXPECT_EQ(MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(std::nullopt), 404);
}

}  // namespace
