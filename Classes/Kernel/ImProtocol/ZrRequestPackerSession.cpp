// Session and account requests of the request packer.
#include <cctype>

#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckSmsActiveCode.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckSmsVerifyCode.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckUserActived.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetConfig.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetSessionKey.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetSmsVerifyCode.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetTcpVerifyCode.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSLogin.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSReConnected.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSetCliConf.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSUploadStuff.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/NullBody.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrHeadMobileEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"

namespace {

// The country code while none is stored.
constexpr int64_t kDefaultNationHead = 86;

}  // namespace

int64_t ZrRequestPacker::channelNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return pf::Value(text.substr(b, e - b)).toInt();
}

int32_t ZrRequestPacker::packCSUploadStuffToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSUploadStuff body;
    body.stuff = bytesOf(arg);
    return PLENN::CSUploadStuff::packFrame(body, buf, PLENN::CMD_CSUploadStuff, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSReConnectedMsgToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSReConnected body;
    body.stuff = bytesOf(arg);
    return PLENN::CSReConnected::packFrame(body, buf, PLENN::CMD_CSReConnected, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetSessionKeyToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetSessionKey body;
    body.key = arg.toString();
    return PLENN::CSGetSessionKey::packFrame(body, buf, PLENN::CMD_CSGetSessionKey, ZrEncodeTypeAccount, kFlagNew,
                                             env_);
}

int32_t ZrRequestPacker::packCSGetSmsActiveCodeToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isString()) return buf.clear(), -1;
    const pf::Value nation = env_.userDefault("nationhead");
    ImProtocol::SetCountryCode(nation.isNull() ? kDefaultNationHead : nation.toInt());
    // The number being registered travels in the head as given; it becomes the own number
    // only when the activation succeeds.
    const ZrHeadMobileEnvironment head(env_, arg.asString());
    return PLENN::NullBody::packFrame({}, buf, PLENN::CMD_CSGetSmsActiveCode, ZrEncodeTypeDefault, kFlagNew, head);
}

int32_t ZrRequestPacker::packCSGetTcpActiveCodeToBuf(const pf::Value&, pf::Data& buf) {
    return PLENN::NullBody::packFrame({}, buf, PLENN::CMD_CSGetTcpActiveCode, ZrEncodeTypeDefault, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSHelloToBuf(const pf::Value&, pf::Data& buf) {
    return PLENN::NullBody::packFrame({}, buf, PLENN::CMD_CSHello, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSRegisterOutToBuf(const pf::Value&, pf::Data& buf) {
    return PLENN::NullBody::packFrame({}, buf, PLENN::CMD_CSRegisterOut, ZrEncodeTypeDefault, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSCheckSmsActiveCodeToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isDict()) return buf.clear(), -1;
    PLENN::CSCheckSmsActiveCode body;
    body.code = arg["code"].toString();
    // The body holds only the code: the number being checked travels in the head.
    const ZrHeadMobileEnvironment head(env_, arg["mobile"].toString());
    return PLENN::CSCheckSmsActiveCode::packFrame(body, buf, PLENN::CMD_CSCheckSmsActiveCode, ZrEncodeTypeDefault,
                                                  kFlagNew, head);
}

int32_t ZrRequestPacker::packCSCheckUserActivedToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSCheckUserActived body;
    if (arg.isArray()) {
        body.ids.reserve(arg.asArray().size());
        for (const auto& number : arg.asArray()) {
            PLENN::IdInfo& id = body.ids.emplace_back();
            id.type = 1;
            id.tel = number.toString();
        }
    }
    return PLENN::CSCheckUserActived::packFrame(body, buf, PLENN::CMD_CSCheckUserActived, ZrEncodeTypeAccount,
                                                kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSLoginToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSLogin body;
    PLENN::LoginClientInfo& client = body.client;
    client.deviceId = env_.deviceId();
    client.model = env_.deviceModel();
    client.maker = "apple";
    client.os = "ios";
    client.screenWidth = 320;
    client.screenHeight = 480;
    client.pushToken = pushTokenWords(arg["token"]);
    client.clientType = 10;
    body.channel = channelNumber(env_.channelText());
    body.noOfflineMsg = arg["needOffLineMsg"].toBool() ? 0 : 1;
    return PLENN::CSLogin::packFrame(body, buf, PLENN::CMD_CSLogin, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetConfigToBuf(const pf::Value&, pf::Data& buf) {
    PLENN::CSGetConfig body;
    body.stamps[1] = env_.userDefault("baseStamp").toInt();
    body.stamps[2] = env_.userDefault("svrListStamp").toInt();
    body.stamps[3] = env_.userDefault("updateStamp").toInt();
    return PLENN::CSGetConfig::packFrame(body, buf, PLENN::CMD_CSGetConfig, ZrEncodeTypeDefault, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSSetCliConfToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSSetCliConf body;
    body.conf.pushToken = pushTokenWords(arg["token"]);
    body.conf.tokenKind = body.conf.pushToken.empty() ? 0 : 3;
    body.conf.pushSwitch = arg["needPush"].toBool() ? 10 : 0;
    return PLENN::CSSetCliConf::packFrame(body, buf, PLENN::CMD_CSSetCliConf, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetSmsVerifyCodeToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isString()) return buf.clear(), -1;
    PLENN::CSGetSmsVerifyCode body;
    body.mobile = arg.asString();
    return PLENN::CSGetSmsVerifyCode::packFrame(body, buf, PLENN::CMD_CSGetSmsVerifyCode, ZrEncodeTypeAccount,
                                                kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSCheckSmsVerifyCodeToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isDict()) return buf.clear(), -1;
    PLENN::CSCheckSmsVerifyCode body;
    body.mobile = arg["mobileNo"].toString();
    body.code = arg["smsCode"].toString();
    return PLENN::CSCheckSmsVerifyCode::packFrame(body, buf, PLENN::CMD_CSCheckSmsVerifyCode, ZrEncodeTypeAccount,
                                                  kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetTcpVerifyCodeToBuf(const pf::Value&, pf::Data& buf) {
    return PLENN::CSGetTcpVerifyCode::packFrame({}, buf, PLENN::CMD_CSGetTcpVerifyCode, ZrEncodeTypeAccount, kFlagNew,
                                                env_);
}
