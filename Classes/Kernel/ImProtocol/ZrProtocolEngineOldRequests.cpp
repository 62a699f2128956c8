// The older session's other requests: the verify picture, the long activation code, the
// device report, offline messages, the login, the push settings, the acknowledgement of a
// stored message and the feedback report's client information.
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/PushToken.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RefreshVerifyCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqChangeClientConf.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqGetOffLineMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqLogin.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqLongActivateCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqReported.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespSvrMsg.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"
#include "Classes/Kernel/Report/SUIKey.h"
#include "Platform/Core/Settings.h"

namespace {

ImProtocol::Context& context() { return ImProtocol::Context::Instance(); }

// The settings word as the data centre keeps it, and its messaging bit.
constexpr const char* kSwitchKey = "kPlennSwitch";
constexpr int64_t kDefaultSwitch = 15;
constexpr int64_t kMessagingSwitch = 8;

constexpr size_t kTokenWords = 8;

}  // namespace

void ZrProtocolEngine::reqFreshVerifyCode() {
    ImProtocol::RefreshVerifyCode request;
    request.head = context().reqHead;
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::reqLongActivateCode() {
    ImProtocol::ReqLongActivateCode request;
    request.head = context().reqHead;
    request.productCode = pack_->productCode();
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::reqReportedwithappIdImeiModelsManufactorSystemWidthHeight(
    int32_t, const std::string& imei, const std::string& model, const std::string& maker, const std::string& system,
    int16_t width, int16_t height) {
    ImProtocol::ReqReported request;
    request.appId = pack_->productCode();
    request.deviceId = imei;
    request.model = model;
    request.maker = maker;
    request.system = system;
    request.width = width;
    request.height = height;
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::reqGetOffLineMsg(int32_t value) {
    ImProtocol::ReqGetOffLineMsg request;
    request.head = context().reqHead;
    request.value = value;
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::requestLogin(const std::optional<std::string>& token) {
    ImProtocol::ReqLogin request;
    request.head = context().reqHead;
    const pf::Value word = pack_->userDefault(kSwitchKey);
    request.messagingOn = ((word.isNull() ? kDefaultSwitch : word.toInt()) & kMessagingSwitch) ? 1 : 0;
    request.productCode = pack_->productCode();
    if (token && !token->empty()) PaserTokenVector(*token, request.pushToken);
    request.deviceModel = pack_->deviceModel();
    request.maker = "apple";
    request.channel = ZrRequestPacker::channelNumber(pack_->channelText());
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::reqChangeClientConfWithTokenChangeTokenType(const pf::Value& token, int8_t change,
                                                                   int16_t tokenType) {
    ImProtocol::ReqChangeClientConf request;
    request.head = context().reqHead;
    if (token.isString()) PaserTokenVector(token.asString(), request.conf.token);
    request.conf.tokenType = tokenType;
    request.conf.change = change;
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::respToSvrMessageToBuddy(const CltMessage& message, const pf::Value&) {
    int64_t sender = 0;
    int64_t receiver = 0;
    numbersOfDirection(message.flag, message.mobile, sender, receiver);
    using Ack = ImProtocol::RespSvrMsg;
    const pf::Data packet =
        ImProtocol::OldRequestBuilder::respSvrMsg(context(), int16_t(message.state), int32_t(message.svrid), sender,
                                                  receiver, int32_t(message.time), message.checked);
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, Ack::kEncType, Ack::kCmd))
        sendOldFrame(*frame, Ack::kPriority);
}

pf::Data ZrProtocolEngine::sendFeedBackWithVellPhoneContent(const std::string&, const std::string&,
                                                            const std::string&) {
    const std::string server =
        pf::Settings::string("PlennServerHostFixed") + ":" + std::to_string(pf::Settings::integer("PlennServerPort"));
    return ImProtocol::OldRequestBuilder::clientInfo(pack_->productCode(), pack_->deviceId(), server,
                                                     pack_->mobile().value_or(""))
        .feedbackBytes(pack_->fixedKey());
}

void ZrProtocolEngine::PaserTokenVector(const std::string& token, std::vector<int32_t>& words) {
    std::vector<int32_t> parsed = ImProtocol::PushToken::words(token);
    parsed.resize(kTokenWords, 0);
    words.insert(words.end(), parsed.begin(), parsed.end());
}
