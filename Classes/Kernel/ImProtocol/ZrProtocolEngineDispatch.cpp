// Frames of the new protocol: the server's verdict, the command's result, its delivery and the
// identities, user defaults and secrets it carries.
#include <utility>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/ZrCommandTable.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrErrorDomain.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrResponseReader.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResults.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {
// Posted for a send acknowledgement nobody waits for any more.
constexpr const char* kNotifySendMsgRet = "kNotifySendMsgRet";

// The frame as its results read it once the body is deciphered: the plain body, of type none.
PLENN::Frame deciphered(const PLENN::Frame& frame, pf::Data&& plainBody) {
    PLENN::Frame plain;
    plain.uin = frame.uin;
    plain.seqNo = frame.seqNo;
    plain.cmd = frame.cmd;
    plain.encryptType = ZrEncodeTypeNone;
    plain.body = std::move(plainBody);
    return plain;
}
}  // namespace

void ZrProtocolEngine::didConnectWithCode(int32_t code) {
    respEngine_.invokeFunctionForKey("connect", std::to_string(code));
}

bool ZrProtocolEngine::acceptedOnLink(int32_t encryptType, int32_t cmd) {
    if (encryptType == ZrEncodeTypeAccount) return true;
    return encryptType == ZrEncodeTypeDefault && ZrCommandTable::answersOpenRequest(cmd);
}

void ZrProtocolEngine::didRecvNewDrolvBuffer(const uint8_t* buffer, int32_t length) {
    if (length < 1 || !buffer) return;
    ZrReceivedFrame received = ZrResponseReader::readNewDrolvBuffer(buffer, length, *pack_);
    if (!received.frameRead) return;
    const PLENN::Frame& frame = received.frame;
    if (!acceptedOnLink(frame.encryptType, frame.cmd)) {
        // Dropped unread, but a request waiting for it fails now rather than at its time-out.
        pf::log::warn("messaging link: frame of command {} {} under encryption type {} dropped", frame.cmd,
                      PLENN::etos(static_cast<PLENN::Cmd>(frame.cmd)), frame.encryptType);
        return failUnreadable(frame.cmd, frame.seqNo);
    }
    handleFrame(received);
}

void ZrProtocolEngine::handleFrame(ZrReceivedFrame& received) {
    const PLENN::Frame& frame = received.frame;
    if (received.status != ZrDecodeStatus::Ok) return failUnreadable(frame.cmd, frame.seqNo);
    switch (received.action) {
    case ZrFrameAction::Refuse:
        failRequest(ZrRequestKey(frame.cmd, frame.seqNo), *received.error);
        return;
    case ZrFrameAction::Handle:
    case ZrFrameAction::AnswerWithoutBody: {
        // Pushed messages wait, still enciphered, for the drain.
        if (frame.cmd == PLENN::CMD_SCPushMsg) return doScPushMsg(frame);
        if (frame.cmd == PLENN::CMD_SCTransGroup) return doSCTransGroup(frame);
        const ZrResponseResults results(*pack_, *result_);
        const ZrResponseResult result = received.plainBody
                                            ? results.resultFor(deciphered(frame, std::move(*received.plainBody)))
                                            : results.resultFor(frame);
        if (result.status != ZrDecodeStatus::Ok) return failUnreadable(frame.cmd, frame.seqNo);
        if (applyEffects(result)) deliver(received, result);
        return;
    }
    case ZrFrameAction::Drop:
    case ZrFrameAction::Ignore: return;
    }
}

void ZrProtocolEngine::failUnreadable(int32_t response, int32_t seqNo) {
    // Only a waiting request hears of it; an unreadable push reaches nobody.
    failRequest(ZrRequestKey(response, seqNo), ZrErrorDomain::unreadable());
}

void ZrProtocolEngine::deliver(const ZrReceivedFrame& received, const ZrResponseResult& result) {
    const PLENN::Frame& frame = received.frame;
    switch (result.delivery) {
    case ZrDelivery::Callback:
        if (!invokeFunctionForReqCmdWithSeqNoWithArg(frame.cmd, frame.seqNo, result.value) &&
            frame.cmd == PLENN::CMD_SCSendMsgRet)
            pf::NotificationCenter::defaultCenter().postNotification(kNotifySendMsgRet, result.value);
        return;
    case ZrDelivery::Push:
        // An answer the server sends as a push still answers the request that waits for it.
        if (!deliversToSubscribers(frame.cmd) && answersPendingRequest(frame.cmd, frame.seqNo))
            invokeFunctionForReqCmdWithSeqNoWithArg(frame.cmd, frame.seqNo, result.value);
        else
            invokeFunctionForPushCmdWithArg(frame.cmd, result.value);
        return;
    case ZrDelivery::None: return;
    }
}

bool ZrProtocolEngine::deliversToSubscribers(int32_t cmd) {
    return cmd == PLENN::CMD_SCGetPSigRoundRet || cmd == PLENN::CMD_SCGetPSigBatchRet ||
           cmd == PLENN::CMD_SCGetPInfoRoundRet;
}

bool ZrProtocolEngine::applyEffects(const ZrResponseResult& result) {
    if (!result.uuidPairs.empty()) live_->saveUuidPairs(result.uuidPairs);
    // Answers that change the account's identity or its configuration are taken by the
    // session only when it asked for them.
    if (!result.identity.empty() && !live_->takeAccountAnswer(result.identity)) return false;
    auto& defaults = pf::UserDefaults::standard();
    for (const auto& [key, value] : result.defaults) defaults.set(key, value);
    for (const auto& [key, value] : result.secrets)
        pf::sec::Keychain::setPassword(value.toString(), ZrEngineEnvironment::kKeychainService, key);
    return true;
}
