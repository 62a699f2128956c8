// Session requests and replies of the older protocol: activation codes, the login answer and
// the configuration it asks for.
#include <cstdlib>
#include <map>

#include "Classes/Kernel/ImProtocol/OldProtocol/CheckVerifyCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ConfStamp.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldResponseReader.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqBindMID.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqConf.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespConf.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespLogin.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/VerifyCode.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {

constexpr size_t kShortestMobile = 4;
// Items whose stamps are kept, by id.
constexpr int16_t kStampedItems[] = {1, 2, 3, 5};

void keepSecret(const std::string& key, const pf::Value& value) {
    pf::sec::Keychain::setPassword(value.toString(), ZrEngineEnvironment::kKeychainService, key);
}

}  // namespace

void ZrProtocolEngine::requestVerifyCode(const std::string& mobile) {
    if (mobile.size() < kShortestMobile) return;
    const pf::Data packet = ImProtocol::OldRequestBuilder::reqActivateCode(
        ImProtocol::Context::Instance(), pf::Value(mobile).toInt(), pack_->productCode());
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, ImProtocol::VerifyCode::kEncType,
                                                       ImProtocol::VerifyCode::kCmd))
        sendOldFrame(*frame, ImProtocol::VerifyCode::kPriority);
}

void ZrProtocolEngine::reqCheckVerifyCode(const std::string& text) {
    ImProtocol::CheckVerifyCode request;
    request.head = ImProtocol::Context::Instance().reqHead;
    request.text = text;
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::requestBindMIDMobile(const std::string& code, const std::string& mobile) {
    if (code.empty()) return;
    const pf::Data packet = ImProtocol::OldRequestBuilder::reqCheckActivateCode(ImProtocol::Context::Instance(),
                                                                                pf::Value(mobile).toInt(), code);
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, ImProtocol::ReqBindMID::kEncType,
                                                       ImProtocol::ReqBindMID::kCmd))
        sendOldFrame(*frame, ImProtocol::ReqBindMID::kPriority);
}

void ZrProtocolEngine::requestConfigStamp(const std::vector<int8_t>& flags) {
    const auto request = ImProtocol::ReqConf::forFlags(ImProtocol::Context::Instance().reqHead, flags);
    if (!request) return;
    pf::Data packet;
    request->encode(packet);
    if (const auto frame =
            encodePackEncodeTypeCmdCode(packet, ImProtocol::ReqConf::kEncType, ImProtocol::ReqConf::kCmd))
        sendOldFrame(*frame, ImProtocol::ReqConf::kPriority);
}

void ZrProtocolEngine::RespLoginLen(const uint8_t* body, int32_t length) {
    ImProtocol::RespLogin reply;
    reply.decode(body, static_cast<size_t>(length));
    auto& defaults = pf::UserDefaults::standard();
    defaults.set("SvrTime", static_cast<double>(reply.serverTime) - pf::Clock::wallTime());
    for (const auto& [key, value] : reply.settings()) {
        if (key == "SessionKey") keepSecret(key, value);
        else defaults.set(key, value);
    }
    defaults.synchronize();

    std::map<int16_t, int32_t> stored;
    for (const int16_t item : kStampedItems)
        if (const char* key = ImProtocol::ConfStamp::settingsKey(item); defaults.contains(key))
            stored[item] = static_cast<int32_t>(defaults.doubleValue(key));
    const bool haveFileServers = defaults.contains("downFileSvrIp") && defaults.contains("upFileSvrIp");
    requestConfigStamp(reply.confFlags(stored, haveFileServers));

    respEngine_.invokeFunctionForKey("ReqLogin", pf::Dict{{"helloTime", std::to_string(reply.helloInterval())},
                                                          {"code", std::to_string(reply.head.result)},
                                                          {"reason", reply.reasonText()},
                                                          {"strResult", reply.resultText()}});
}

void ZrProtocolEngine::RespLongActivateCodeLen(const uint8_t* body, int32_t length) {
    const auto reply = ImProtocol::OldResponseReader::read(ImProtocol::CMD_RespLongActivateCode,
                                                           pf::Data(body, body + length), 0);
    if (reply) respEngine_.invokeFunctionForKey(reply->key, reply->value);
}

void ZrProtocolEngine::RespLoginConfigLen(const uint8_t* body, int32_t length) {
    ImProtocol::RespConf reply;
    reply.decode(body, static_cast<size_t>(length));
    auto& defaults = pf::UserDefaults::standard();
    const auto pick = [](size_t count) { return static_cast<size_t>(std::rand()) % count; };
    for (const auto& [key, value] : reply.settings(pick)) {
        if (key == "upFileSvrKey") keepSecret(key, value);
        else if (key == "adminName") defaults.set(key, pf::Bundle::localizedString(value.toString()));
        else if (value.isNumber() && key != "adminUid") defaults.set(key, static_cast<double>(value.toInt()));
        else defaults.set(key, value);
    }
    defaults.synchronize();
}
