#include "Classes/Kernel/ImProtocol/CIMEngine.h"

#include <algorithm>
#include <climits>

#include "Classes/Kernel/ImProtocol/BuffSender.h"
#include "Classes/Kernel/ImProtocol/CIMIPProxy.h"
#include "Classes/Kernel/ImProtocol/CNetHealth.h"
#include "Classes/Kernel/ImProtocol/SendBuff.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Telephony/Carrier.h"

namespace {

constexpr int kFallbackType = 5;
constexpr int32_t kFlagOld = -1;
constexpr int32_t kFlagNew = -2;
constexpr double kFirstRetryDelay = 2.0;
constexpr double kNetworkChangeDelay = 0.5;
constexpr double kHealthInterval = 60.0;
// Stands in for a missing PlennMaxFrameLength, which would otherwise refuse every frame.
constexpr int64_t kDefaultMaxFrameLength = 4 * 1024 * 1024;

uint32_t maxFrameLength() {
    const int64_t length = pf::Settings::integer("PlennMaxFrameLength");
    return static_cast<uint32_t>(length > 0 && length <= INT32_MAX ? length : kDefaultMaxFrameLength);
}

// The middle and low priority frames a send pass may hand over on each network type.
uint32_t lowQuotaFor(int type) {
    switch (type) {
    case 2: return 4;
    case 3: return 2;
    default: return 8;
    }
}

}  // namespace

CIMEngine& CIMEngine::GetInstance() {
    auto engine = pf::Singletons::shared<CIMEngine>();
    engine->attach();
    return *engine;
}

CIMEngine::CIMEngine() : CIMEngine(std::make_shared<pf::net::TcpSocket>()) {}

CIMEngine::CIMEngine(std::shared_ptr<pf::net::TcpSocket> socket)
    : asyncSocket_(std::move(socket)),
      buffSender_(std::make_shared<BuffSender>(asyncSocket_)),
      netDataBuff_(maxFrameLength()) {
    SetNetState(kStateDisconnected);
}

CIMEngine::~CIMEngine() {
    if (recontimer_) recontimer_->invalidate();
    stopHealthTimer();
    pf::RunLoop::main().cancelPreviousPerformRequests(this);
}

void CIMEngine::attach() {
    if (attached_ || weak_from_this().expired()) return;
    attached_ = true;
    auto self = sharedAs<CIMEngine>();
    asyncSocket_->setDelegate(self);
    pf::NotificationCenter::defaultCenter().addObserver(self, &CIMEngine::networkChanged,
                                                        pf::net::Reachability::kReachabilityChangedNotification);
}

bool CIMEngine::CheckCurrentReach() {
    int type = kFallbackType;
    switch (pf::net::Reachability::reachabilityForInternetConnection().currentReachabilityStatus()) {
    case pf::net::NetworkStatus::ReachableViaWiFi: type = 1; break;
    case pf::net::NetworkStatus::ReachableViaWWAN: {
        const auto carrier = pf::tel::Carrier::subscriberCellularProvider();
        if (carrier && carrier->mobileCountryCode == "460") {
            if (carrier->mobileNetworkCode == "02" || carrier->carrierName == "中国移动") type = 3;
            else if (carrier->mobileNetworkCode == "01") type = 2;
            else type = 4;
        }
        break;
    }
    case pf::net::NetworkStatus::NotReachable: break;
    }
    const bool changed = type != stype_;
    stype_ = type;
    return changed;
}

void CIMEngine::SetNetState(int32_t state) {
    if (state == sstate_) return;
    sstate_ = state;
    const ZrEngineEnvironment session;
    if (state == kStateDisconnected) session.linkDropped();
    else if (state == kStateConnected) session.linkConnected();
    if (state != kStateConnected) stopHealthTimer();
    pf::NotificationCenter::defaultCenter().postNotification(kNetStateChangedNotification, pf::Value(state));
}

void CIMEngine::ConnectToHost() {
    if (sstate_ != kStateDisconnected) return;
    attach();
    uint16_t port = 0;
    auto host = CIMIPProxy::getHostByTypePort(static_cast<uint8_t>(stype_), port);
    if (stype_ >= 1 && stype_ <= 4) buffSender_->setMaxlowpack(lowQuotaFor(stype_));
    if (ZrEngineEnvironment().magicNum() & 1) host = CIMIPProxy::testHost();
    reconflag_ = true;
    if (host && asyncSocket_->connect(*host, port)) {
        SetNetState(kStateConnecting);
        return;
    }
    // A refused request (bad host, socket still busy) is retried like a failed connect.
    pf::log::warn("messaging link: connect to server of network type {} refused", stype_);
    OnConnectFail();
}

std::string CIMEngine::getCurrentHost() {
    CheckCurrentReach();
    uint16_t port = 0;
    return CIMIPProxy::getHostByTypePort(static_cast<uint8_t>(stype_), port).value_or("");
}

void CIMEngine::DisConnectToHostTimeOut() {
    if (sstate_ == kStateConnecting || sstate_ == kStateConnected) asyncSocket_->disconnect();
    SetNetState(kStateDisconnected);
}

void CIMEngine::DisConnectToHost() {
    reconflag_ = false;
    // A retry already scheduled would otherwise open the link again.
    if (recontimer_) recontimer_->invalidate();
    recontimer_.reset();
    DisConnectToHostTimeOut();
}

void CIMEngine::SendDrolvBufferCmdWithPriorityWithTag(const pf::Data& buffer, const std::string& cmd, int32_t priority,
                                                      int32_t tag) {
    switch (sstate_) {
    case kStateConnected: {
        ZrReportManager::GetInstance().addSocketWriteLen(static_cast<int64_t>(buffer.size()));
        auto buff = std::make_shared<SendBuff>();
        buff->setBuff(buffer);
        buff->setCmd(cmd);
        buff->setTag(tag);
        buffSender_->addBuffToQueueWithPriority(buff, priority);
        break;
    }
    case kStateDisconnected:
        if (ZrEngineEnvironment().switchOn(ZrEngineEnvironment::kMessagingSwitch)) ConnectToHost();
        break;
    default: break;  // connecting: dropped
    }
}

void CIMEngine::socketDidConnect(pf::net::TcpSocket&, const std::string&, uint16_t) {
    bChangeEnv_ = false;
    SetNetState(kStateConnected);
    buffSender_->startSendTimer();
    netDataBuff_.clear();
    asyncSocket_->read(-1, 0);
    OnConnect();
}

void CIMEngine::OnConnect() {
    buffSender_->clearQueues();
    if (recontimer_) recontimer_->invalidate();
    recontimer_.reset();
    failures_ = 0;
    startHealthTimer();
    if (auto d = delegate()) d->CIMEngineDidConnectWithCode(*this, 0);
}

void CIMEngine::socketDidDisconnect(pf::net::TcpSocket&, const pf::Error* error) {
    if (error) pf::log::info("messaging link: {}", error->localizedDescription());
    SetNetState(kStateDisconnected);
    buffSender_->stopSendTimer();
    buffSender_->clearQueues();
    if (!bChangeEnv_) stype_ = kFallbackType;
    bChangeEnv_ = false;
    OnConnectFail();
}

void CIMEngine::OnConnectFail() {
    if (!reconflag_ || (recontimer_ && recontimer_->isValid())) return;
    ++failures_;
    scheduleReconnect();
}

void CIMEngine::scheduleReconnect() {
    const double longest = static_cast<double>(pf::Settings::integer("PlennReconnectMaxDelay"));
    double delay = kFirstRetryDelay;
    for (int i = 1; i < failures_ && delay < longest; ++i) delay *= 2;
    recontimer_ = pf::Timer::scheduled(std::min(delay, std::max(longest, kFirstRetryDelay)),
                                       pf::Action(sharedAs<CIMEngine>(), &CIMEngine::reconnectTimerFired));
}

void CIMEngine::reconnectTimerFired() {
    recontimer_.reset();
    ConnectToHost();
}

void CIMEngine::socketDidReadData(pf::net::TcpSocket&, const pf::Data& data, long) {
    if (!data.empty()) OnRecvData(data);
    if (sstate_ == kStateConnected) asyncSocket_->read(-1, 0);
}

void CIMEngine::OnRecvData(const pf::Data& data) {
    ZrReportManager::GetInstance().addSocketReadLen(static_cast<int64_t>(data.size()));
    std::weak_ptr<CIMEngine> weak = sharedAs<CIMEngine>();
    const auto outcome = netDataBuff_.append(data.data(), data.size(), [&weak](int32_t flag, pf::Data&& payload) {
        pf::RunLoop::main().post([weak, flag, payload = std::move(payload)] {
            if (auto self = weak.lock()) self->processRecvDataPackage(flag, payload);
        });
    });
    switch (outcome) {
    case CIMEngineDeframer::Outcome::Ok: break;
    case CIMEngineDeframer::Outcome::Garbage: pf::log::warn("messaging link: garbage received, buffer emptied"); break;
    case CIMEngineDeframer::Outcome::TooLong:
        // Nothing after an unreadable length can be found again: start the stream afresh.
        pf::log::warn("messaging link: frame longer than the limit, link dropped");
        DisConnectToHostTimeOut();
        break;
    }
}

void CIMEngine::processRecvDataPackage(int32_t flag, const pf::Data& payload) {
    auto d = delegate();
    if (!d) return;
    try {
        const auto length = static_cast<int32_t>(payload.size());
        if (flag == kFlagNew) d->CIMEngineDidRecvNewDrolvBufferLen(*this, payload.data(), length);
        else if (flag == kFlagOld) d->CIMEngineDidRecvOldDrolvBufferLen(*this, payload.data(), length);
    } catch (const std::exception& e) {
        pf::log::warn("messaging link: frame dropped: {}", e.what());
    }
}

void CIMEngine::socketDidWriteData(pf::net::TcpSocket&, long tag) {
    CNetHealth::GetInstance().syncWriteDone();
    if (tag == 0) return;
    const auto account = static_cast<int32_t>(ZrEngineEnvironment().uin());
    const int64_t id = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(account)) << 32) |
                                            static_cast<uint32_t>(tag));
    pf::NotificationCenter::defaultCenter().postNotification(kImageProgressNotification, pf::Value(id));
}

void CIMEngine::networkChanged(const pf::Notification&) {
    if (sstate_ == kStateConnected && !CheckCurrentReach()) return;
    bChangeEnv_ = true;
    const pf::Action drop(sharedAs<CIMEngine>(), &CIMEngine::DisConnectToHostTimeOut);
    auto& loop = pf::RunLoop::main();
    loop.cancelPreviousPerformRequests(drop, {});
    loop.performAfterDelay(drop, {}, kNetworkChangeDelay);
    pf::NotificationCenter::defaultCenter().postNotification(kNetworkChangedNotification);
}

void CIMEngine::startHealthTimer() {
    stopHealthTimer();
    healthTimer_ = pf::Timer::scheduled(kHealthInterval, pf::Action(sharedAs<CIMEngine>(), &CIMEngine::healthTimerFired),
                                        {}, true);
}

void CIMEngine::stopHealthTimer() {
    if (healthTimer_) healthTimer_->invalidate();
    healthTimer_.reset();
}

void CIMEngine::healthTimerFired() {
    // A link that is up but not logged in is left alone.
    if (ZrEngineEnvironment().loggedIn()) CNetHealth::GetInstance().sayHello();
}
