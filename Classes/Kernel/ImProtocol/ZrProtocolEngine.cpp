#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"

#include <algorithm>
#include <random>
#include <vector>

#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioSeqCounter.h"
#include "Classes/Kernel/ImProtocol/ZrCardObject.h"
#include "Classes/Kernel/ImProtocol/ZrCommandTable.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrErrorDomain.h"
#include "Classes/Kernel/ImProtocol/ZrRegisterRequestCallback.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"

namespace {

constexpr int32_t kPriorityNormal = 30;
constexpr int32_t kPriorityStream = 20;
constexpr int32_t kPriorityPicture = 10;
constexpr int64_t kContentTypePicture = 3;

}  // namespace

ZrProtocolEngine& ZrProtocolEngine::GetInstance() {
    auto engine = pf::Singletons::shared<ZrProtocolEngine>();
    engine->attach();
    return *engine;
}

void ZrProtocolEngine::attach() {
    if (attached_ || weak_from_this().expired()) return;
    attached_ = true;
    CIMEngine::GetInstance().setDelegate(sharedAs<ZrProtocolEngine>());
}

ZrProtocolEngine::ZrProtocolEngine()
    : live_(std::make_unique<ZrEngineEnvironment>()),
      respEngine_(ZrEngine::GetInstance()),
      audioSeq_(std::make_unique<PLENNVoip::AudioSeqCounter>()) {
    setEnvironments(nullptr, nullptr);
    ImProtocol::SetCountryCode(live_->nationhead());
    if (const auto own = pack_->mobile()) ImProtocol::Context::Instance().FillHead(pf::Value(*own).toInt());
    sweepTimer_ = pf::Timer::scheduled(kSweepInterval, [this](pf::Timer&) { fireTimer(); }, true);
    loadReceiveMsgCache();
}

ZrProtocolEngine::~ZrProtocolEngine() {
    if (sweepTimer_) sweepTimer_->invalidate();
    if (receiveMsgTimer_) receiveMsgTimer_->invalidate();
}

void ZrProtocolEngine::setEnvironments(const ZrPackEnvironment* pack, const ZrResultEnvironment* result) {
    pack_ = pack ? pack : live_.get();
    result_ = result ? result : live_.get();
    // The voice signal counter outlives a change of session; it starts anywhere below 100000.
    const int32_t voipSeqNo =
        packer_ ? packer_->voip_seqNo() : static_cast<int32_t>(std::random_device{}() % 100000);
    packer_ = std::make_unique<ZrRequestPacker>(*pack_);
    packer_->seedVoipSeqNo(voipSeqNo);
}

int32_t ZrProtocolEngine::getRespFromReq(int32_t request) { return ZrCommandTable::getRespFromReq(request); }

void ZrProtocolEngine::sendReqCmdWithArgWithCallbackWithTarget(const std::string& command, const pf::Value& arg,
                                                               const pf::Callback& callback) {
    const ZrCommand* entry = ZrCommandTable::findByName(command);
    if (!entry) return;
    const int32_t cmd = entry->cmd;
    if (!entry->open && live_->activeState() != 1) {
        // Refused before it is built; the caller hears so rather than nothing.
        if (callback.isSet())
            pf::RunLoop::main().post([callback] {
                const pf::Error error = ZrErrorDomain::notActivated();
                callback({}, &error);
            });
        return;
    }
    int32_t priority = kPriorityNormal;
    int64_t tag = 0;
    if (cmd == PLENN::CMD_CSSendMsg) messagePriority(arg, priority, tag);
    // The link copies what it is handed, so the frame's buffer is kept per thread for the next
    // request; one sent from within this send (a reply's callback) takes a buffer of its own.
    thread_local pf::Data spare;
    pf::Data frame = std::move(spare);
    frame.clear();
    const int32_t seqNo = ((*packer_).*(entry->pack))(arg, frame);
    // Filed before the frame leaves, so a fast reply finds its entry.
    if (callback.isSet() && seqNo >= 0 && entry->response > 0) {
        std::lock_guard lock(lock_);
        ZrRegisterRequestCallback(entry->response, seqNo, callback, respEngine_, reqTimeDic_, nowStamp());
    }
    if (frame.empty()) return;
    sentCommands_.insert(cmd);
    ZrSendFrame(frame, command, priority, tag);
    spare = std::move(frame);
}

void ZrProtocolEngine::messagePriority(const pf::Value& arg, int32_t& priority, int64_t& tag) {
    if (arg["MSG_TYPE"].toInt() != 2) return;
    const pf::Value& entity = arg["entity"];
    if (entity["cType"].toInt() == kContentTypePicture) {
        priority = kPriorityPicture;
        tag = entity["svrId"].toInt();
    } else {
        priority = kPriorityStream;
    }
}

void ZrProtocolEngine::ZrSendFrame(const pf::Data& frame, const std::string& name, int32_t priority, int64_t tag) {
    if (frame.empty()) return;
    // The write tag is the low half of a picture message's id.
    const auto low = static_cast<int32_t>(tag);
    if (sink_)
        sink_(frame, name, priority, low);
    else
        CIMEngine::GetInstance().SendDrolvBufferCmdWithPriorityWithTag(frame, name, priority, low);
}

void ZrProtocolEngine::ConnectToHost() {
    auto& link = CIMEngine::GetInstance();
    link.CheckCurrentReach();
    link.ConnectToHost();
}

void ZrProtocolEngine::registerCallbackWithPushRespCMDWithSelectorWithTarget(const std::string& pushCommand,
                                                                            const pf::Callback& callback) {
    respEngine_.registerFunctionWithTargetSelectorKey(callback, pushCommand);
}

void ZrProtocolEngine::removeCallbackWithRespTarget(const void* target) { respEngine_.removeFunctionWithObject(target); }

std::string ZrProtocolEngine::keyForReqCmdWithSeqNo(int32_t response, int32_t seqNo) {
    return ZrResponseCallbackKey(response, seqNo);
}

std::string ZrProtocolEngine::keyForPushCmd(int32_t command) { return PLENN::etos(static_cast<PLENN::Cmd>(command)); }

bool ZrProtocolEngine::invokeFunctionForReqCmdWithSeqNoWithArg(int32_t response, int32_t seqNo,
                                                               const pf::Value& result) {
    const ZrRequestKey key(response, seqNo);
    {
        std::lock_guard lock(lock_);
        reqTimeDic_.erase(key);
    }
    return respEngine_.invokeOnceForRequest(key, result, nullptr);
}

void ZrProtocolEngine::invokeFunctionForPushCmdWithArg(int32_t command, const pf::Value& result) {
    respEngine_.invokeFunctionForKey(keyForPushCmd(command), result);
}

void ZrProtocolEngine::doZrReqCmdErrorWithError(const std::string& key, const pf::Error& error) {
    // Only a request's key can be pending.
    if (const auto request = ZrRequestKey::parse(key)) return failRequest(*request, error);
    respEngine_.invokeOnceForKeyWithError(key, {}, &error);
}

void ZrProtocolEngine::failRequest(const ZrRequestKey& key, const pf::Error& error) {
    {
        std::lock_guard lock(lock_);
        reqTimeDic_.erase(key);
    }
    respEngine_.invokeOnceForRequest(key, {}, &error);
}

void ZrProtocolEngine::fireTimer() {
    std::lock_guard lock(lock_);
    const int32_t now = nowStamp();
    std::vector<std::pair<std::string, ZrRequestKey>> expired;
    for (const auto& [key, stamp] : reqTimeDic_)
        if (now - stamp >= kTimeOutSeconds) expired.emplace_back(key.text(), key);
    // In the order of the keys' texts, as they always were told.
    std::sort(expired.begin(), expired.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Re-entrant: a callback may send a request at once.
    for (const auto& entry : expired) failRequest(entry.second, ZrErrorDomain::timeOut());
}

bool ZrProtocolEngine::answersPendingRequest(int32_t response, int32_t seqNo) const {
    const ZrRequestKey key(response, seqNo);
    std::lock_guard lock(lock_);
    return reqTimeDic_.count(key) && respEngine_.hasRequestCallback(key);
}

int32_t ZrProtocolEngine::nowStamp() const {
    // Monotonic: a new server time offset moves no time-out.
    return static_cast<int32_t>(pf::Clock::monotonic());
}

void ZrProtocolEngine::updateUuid(const PLENN::IdInfo& id) {
    pf::Value pair = ZrCardObject::uuidPair(id, *result_);
    if (!pair.isNull()) live_->saveUuidPairs(pf::Array{std::move(pair)});
}
