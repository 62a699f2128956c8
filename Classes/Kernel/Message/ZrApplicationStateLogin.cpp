// The session on the link: connect, login and reconnect with their follow-ups, the session
// key, the server's stuff, register-out, the push token and the answers that change the
// account.
#include <algorithm>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/ImProtocol/CNetHealth.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrErrorDomain.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Voip/SondeUserManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {

// Kept in the user defaults rather than in memory, so a register-out that got no confirming answer
// is sent again on a connect in a later run.
constexpr const char* kRegisterOutKey = "needReRegisterOut";
constexpr const char* kSessionKey = "SessionKey";
constexpr int64_t kNoFreeCalls = 0x10;

// Gates the login on connect, both retry handlers and reqReportToken. reqLoginToServer does not
// ask by itself, so a new caller has to check first.
bool messagingOn() { return ZrDataCenter::GetInstance().getValueForSwitch(ZrApplicationState::kMessagingSwitch); }

// The flag comes in by reference and is cleared after the post. Login and reconnect both pass
// bShowTopMsg_, so whichever comes first announces and the other stays silent until the flag is
// set again.
void announceOfflineMessages(bool& showTopMsg) {
    if (!showTopMsg) return;
    ZrMsgManager::GetInstance().setIsFirstMsg(true);
    pf::NotificationCenter::defaultCenter().postNotification("getOffLineMsgNotify", pf::Value(1));
    showTopMsg = false;
}

// The own card is sent again when the contact manager asked for it.
void resetUserInfoIfNeeded() {
    if (!pf::UserDefaults::standard().boolean("needResetUserInfo")) return;
    auto& contacts = ZrContactManager::GetInstance();
    const std::string own = ZrDataCenter::GetInstance().mobile().value_or("");
    contacts.reqSetUserInfoModifyHead(contacts.GetContactFullInfo(own), false);
}

}  // namespace

// A null member gives an empty callback, for commands whose answer is not handled here, such as
// CMD_CSReConnected.
void ZrApplicationState::send(const std::string& command, const pf::Value& arg,
                              void (ZrApplicationState::*member)(const pf::Value&, const pf::Error*)) {
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        command, arg, member ? pf::Callback(sharedAs<ZrApplicationState>(), member) : pf::Callback());
}

// Returns the wait to use now and stores the doubled one for the next attempt. With a cap of 60, a
// delay of 40 returns 40 and stores 60, and 60 then repeats until the caller resets the delay.
double ZrApplicationState::nextDelay(double& delay) {
    const double now = delay;
    delay = std::min(delay * 2, kLongestRetryDelay);
    return now;
}

void ZrApplicationState::startNetWork() {
    reqConnectToServer();
    pf::NotificationCenter::defaultCenter().postNotification(kNetworkStartedNotification);
    auto& report = ZrReportManager::GetInstance();
    report.reportPhoneBookUsing();
    report.reportDataToServer();
    report.reportMerrowToServer();
    report.reportChannel();
}

// The handlers are registered before the last line asks whether the link is already up.
// heardConnect_ keeps that line from starting a second login when the announcement did reach the
// session.
void ZrApplicationState::reqConnectToServer() {
    auto& facade = ZrEngine::GetInstance();
    auto self = sharedAs<ZrApplicationState>();
    // The link's idle check says hello through the older facade.
    CNetHealth::GetInstance().setHelloFacade(pf::Action::bind(
        pf::Singletons::shared<ZrEngine>(),
        [](ZrEngine& engine, const pf::Value& key) {
            engine.registerFunctionWithTargetSelectorKeyArg({}, key.toString(), {});
        },
        CNetHealth::kHelloKey));
    facade.registerFunctionWithTargetSelectorKeyArg(pf::Callback(self, &ZrApplicationState::rspKeyError), "KeyError",
                                                    {});
    facade.registerFunctionWithTargetSelectorKeyArg(pf::Callback(self, &ZrApplicationState::rspVerifyCode),
                                                    "VerifyCode", {});
    facade.registerFunctionWithTargetSelectorKeyArg(pf::Callback(self, &ZrApplicationState::rspConnectToServer),
                                                    "connect", {});
    // A link opened before the session listened (any request sent while the first-use guide
    // shows opens it) announced itself to nobody: its login follows now.
    if (bNetConnOK() && !heardConnect_) rspConnectToServer(pf::Value("0"), nullptr);
}

void ZrApplicationState::rspConnectToServer(const pf::Value& result, const pf::Error* error) {
    if (error || result.toString() != "0") return;
    heardConnect_ = true;
    // A new link starts the login waits afresh, so a long wait built up on the previous link is
    // not carried over.
    loginDelay_ = kFirstRetryDelay;
    send("CMD_CSGetConfig", {}, &ZrApplicationState::didCSGetConfigWithError);
    // A register-out still waiting for its confirmation goes out ahead of the login, and does so
    // even with messaging switched off.
    if (pf::UserDefaults::standard().boolean(kRegisterOutKey)) reqRegisterOut();
    if (messagingOn()) reqLoginToServer();
}

// Chooses between a full login and a reconnect. bHasLoginOnce_ is set by a successful login and
// cleared by the re-login push. Without a number, or while activeState is not 1, nothing is sent.
void ZrApplicationState::reqLoginToServer() {
    const auto mobile = ZrDataCenter::GetInstance().mobile();
    if (!mobile || mobile->empty() || activeState() != 1) return;
    if (!bHasLoginOnce_) return getLoginReq();
    reConnected();
    // Nothing answers a reconnect; a refusal comes as the re-login push.
    setBLoginOK(true);
    ZrGroupManager::GetInstance().reqGroupGetChangedInfo();
    announceOfflineMessages(bShowTopMsg_);
}

// Known online states are dropped as the login starts; didCSLoginWithError queries them again once
// it succeeds.
void ZrApplicationState::getLoginReq() {
    SondeUserManager::sharedInstance().resetAllOnlineStatus();
    pf::Dict arg{{"needOffLineMsg", needOffLineMsg_}};
    // Without a push token the key is left out instead of being sent as an empty string.
    if (!token_.empty()) arg["token"] = token_;
    send("CMD_CSLogin", arg, &ZrApplicationState::didCSLoginWithError);
}

void ZrApplicationState::didCSLoginWithError(const pf::Value& result, const pf::Error* error) {
    if (error) return scheduleLoginRetry();
    // The login may have been started by another route while a retry was waiting, so the timer is
    // dropped here.
    cancelLoginRetry();
    loginDelay_ = kFirstRetryDelay;
    // Tests one bit and ignores the rest: a serverSwitch of 0x30 contains 0x10 and gives state 0,
    // while 0x20 does not and gives state 1.
    setVoipState((result["serverSwitch"].toInt() & kNoFreeCalls) == 0 ? 1 : 0);
    auto& defaults = pf::UserDefaults::standard();
    // Stores a difference, not a time: server time 1000 against a local 990 stores 10, which added
    // to the local clock gives the server's. It goes stale if the local clock is changed, until
    // the next full login.
    defaults.set("SvrTime", result["serverCurrTime"].toDouble() - pf::Clock::wallTime());
    defaults.synchronize();
    setBLoginOK(true);
    // From here on reqLoginToServer takes the reconnect path instead of sending CMD_CSLogin.
    bHasLoginOnce_ = true;
    auto& voip = SondeUserManager::sharedInstance();
    if (bRegisterLogin_) {
        // Only the login that follows the registration takes this branch.
        bRegisterLogin_ = false;
        pf::NotificationCenter::defaultCenter().postNotification("Register_Login_Success");
    } else {
        ZrContactManager::GetInstance().ReqBatchContactInfo();
        voip.queryVoipAbilityWithDefaultCookie();
    }
    voip.batchQueryAllSondeUserOnlineStatus();
    doAfterLogin();
    resetUserInfoIfNeeded();
    // A token upload that failed earlier is repeated now. Its timer is cancelled first, or the
    // same token would go out a second time when it fires.
    if (tokenPending_) {
        if (tokenRetry_) tokenRetry_->invalidate();
        tokenRetry_.reset();
        upLoadToken(true);
    }
}

// Without a link no timer is set, because the next connect starts the login anyway. nextDelay runs
// after both checks, so repeated failures during one wait do not lengthen the next.
void ZrApplicationState::scheduleLoginRetry() {
    if (!bNetConnOK() || (loginRetry_ && loginRetry_->isValid())) return;
    loginRetry_ = pf::Timer::scheduled(nextDelay(loginDelay_),
                                       pf::Action(sharedAs<ZrApplicationState>(), &ZrApplicationState::retryLogin));
}

// The conditions are asked again because link, login and switch may have changed during the wait.
// The spent timer is released first so that a new failure can schedule another.
void ZrApplicationState::retryLogin() {
    loginRetry_.reset();
    if (bNetConnOK() && !bLoginOK() && !bHasLoginOnce_ && messagingOn()) reqLoginToServer();
}

void ZrApplicationState::cancelLoginRetry() {
    if (loginRetry_) loginRetry_->invalidate();
    loginRetry_.reset();
}

// The message manager hears of real changes, not of repeated values. The activity check stands
// outside that test, so a call with true while already logged in still sends a check that has been
// flagged since.
void ZrApplicationState::setBLoginOK(bool ok) {
    if (ok != bLoginOK_) {
        bLoginOK_ = ok;
        ZrMsgManager::GetInstance().loginStateChange(ok);
    }
    if (bLoginOK_ && bCheckUserActive_) {
        // Once sent, the check is done; its answer comes as a push.
        bCheckUserActive_ = false;
        send("CMD_CSCheckUserActived", {}, nullptr);
    }
}

// Runs after a full login, not after a reconnect. Signatures and group changes are left to
// getSigDeley, kSignatureDelay later.
void ZrApplicationState::doAfterLogin() {
    announceOfflineMessages(bShowTopMsg_);
    getSessionKey();
    SondeUserManager::sharedInstance().setVoipAbility(1);
    pf::RunLoop::main().performAfterDelay(
        pf::Action(sharedAs<ZrApplicationState>(), &ZrApplicationState::getSigDeley), {}, kSignatureDelay);
}

void ZrApplicationState::getSigDeley() {
    BusinessCardDtoSig::GetInstance().getFriendSigWithoutCookie();
    ZrGroupManager::GetInstance().reqGroupGetChangedInfo();
}

// Hands back the stuff the server last pushed, then refreshes friends, signatures and call
// ability, which may have changed while the link was down. The two notifications follow once these
// requests have been issued.
void ZrApplicationState::reConnected() {
    send("CMD_CSReConnected", stuff_, nullptr);
    reqFriendList({});
    BusinessCardDtoSig::GetInstance().getFriendSigsWithCookie();
    SondeUserManager::sharedInstance().queryVoipAbilityWithDefaultCookie();
    resetUserInfoIfNeeded();
    pf::NotificationCenter::defaultCenter().postNotification(kReconnectedNotification);
    pf::NotificationCenter::defaultCenter().postNotification("kModifyContacts");
}

// Sends the stored key along, or an empty value when the keychain has none.
void ZrApplicationState::getSessionKey() {
    const auto key = pf::sec::Keychain::passwordForService(ZrEngineEnvironment::kKeychainService, kSessionKey);
    send("CMD_CSGetSessionKey", key ? pf::Value(*key) : pf::Value(), &ZrApplicationState::didCSGetSessionKeyWithError);
}

void ZrApplicationState::didCSGetSessionKeyWithError(const pf::Value& result, const pf::Error* error) {
    // An error, a non-string or a text shorter than two characters leaves the key in the keychain
    // as it was.
    if (error || !result.isString() || result.asString().size() < 2) return;
    pf::sec::Keychain::setPassword(result.asString(), ZrEngineEnvironment::kKeychainService, kSessionKey);
}

// The bytes are kept unread and returned by reConnected and CSUploadStuffWithError. A failed or
// differently typed push keeps the previous ones.
void ZrApplicationState::didSCSetStuffWithError(const pf::Value& result, const pf::Error* error) {
    if (!error && result.isData()) stuff_ = result.asData();
}

void ZrApplicationState::CSUploadStuffWithError(const pf::Value&, const pf::Error* error) {
    if (!error) send("CMD_CSUploadStuff", stuff_, nullptr);
}

// The server refuses the current session. Clearing bHasLoginOnce_ makes the next connect send a
// full login; otherwise it would try the refused reconnect again.
void ZrApplicationState::didSCReLoginWithError(const pf::Value&, const pf::Error* error) {
    if (error) return;
    CIMEngine::GetInstance().DisConnectToHostTimeOut();
    bHasLoginOnce_ = false;
    setBNetConnOK(false);
}

// The flag is set with the request and cleared by an answer with retCode 0, so a lost answer or an
// ended run leads to another attempt on the next connect.
void ZrApplicationState::reqRegisterOut() {
    send("CMD_CSRegisterOut", {}, &ZrApplicationState::didSCRegisterOutWithError);
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kRegisterOutKey, true);
    defaults.synchronize();
}

void ZrApplicationState::didSCRegisterOutWithError(const pf::Value& result, const pf::Error* error) {
    // The type is checked before the value, so an answer without a numeric retCode is not taken
    // for the success code 0.
    if (error || !result["retCode"].isNumber() || result["retCode"].toInt() != 0) return;
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kRegisterOutKey, false);
    defaults.synchronize();
    CIMEngine::GetInstance().DisConnectToHostTimeOut();
}

// The push token.

void ZrApplicationState::reqReportToken() {
    if (messagingOn()) upLoadToken(true);
}

// needPush is sent even when there is no token yet.
void ZrApplicationState::upLoadToken(bool needPush) {
    pf::Dict arg{{"needPush", needPush}};
    if (!token_.empty()) arg["token"] = token_;
    send("CMD_CSSetCliConf", arg, &ZrApplicationState::didCSSetCliConfWithError);
}

void ZrApplicationState::didCSSetCliConfWithError(const pf::Value&, const pf::Error* error) {
    if (!error) {
        tokenPending_ = false;
        tokenDelay_ = kFirstRetryDelay;
        return;
    }
    // Set before the kind of error is looked at, so in either case the next successful login
    // repeats the upload.
    tokenPending_ = true;
    // Refused before it went out: only a login can change that.
    if (error->domain == ZrErrorDomain::kDomain && error->code == ZrErrorDomain::kNotActivated) return;
    scheduleTokenRetry();
}

// One timer at a time. Unlike the login retry it does not look at the link; a failed upload simply
// comes back here with a longer wait.
void ZrApplicationState::scheduleTokenRetry() {
    if (tokenRetry_ && tokenRetry_->isValid()) return;
    tokenRetry_ = pf::Timer::scheduled(nextDelay(tokenDelay_),
                                       pf::Action(sharedAs<ZrApplicationState>(), &ZrApplicationState::retryToken));
}

void ZrApplicationState::retryToken() {
    tokenRetry_.reset();
    // A login may have delivered the token meanwhile, in which case nothing is pending and nothing
    // is sent.
    if (tokenPending_ && messagingOn()) upLoadToken(true);
}

// Answers that change the account.

bool ZrApplicationState::takeAccountAnswer(const pf::Dict& identity) {
    const std::string kind = identity.has("kind") ? identity.at("kind").toString() : std::string();
    // A missing sequence number becomes -1. A configuration answer is just matched with its
    // pending request here and changes no account data.
    const auto seqNo = static_cast<int32_t>(identity.has("seqNo") ? identity.at("seqNo").toInt() : -1);
    if (kind == "configuration")
        return ZrProtocolEngine::GetInstance().answersPendingRequest(PLENN::CMD_SCUpdateConfig, seqNo);
    if (kind == "activation") return takeActivation(identity);
    if (kind == "mainAccount") return takeMainAccount(identity);
    return false;
}

bool ZrApplicationState::takeActivation(const pf::Dict& identity) {
    const pf::Value answer(identity);
    // Kind 1 must match a pending activation-code request. Kind 0 comes without one and counts
    // while the registration has not expired and activeState is not yet 1. Another kind, say 2, is
    // refused.
    const int64_t replyKind = answer["replyKind"].toInt();
    const bool wanted =
        replyKind == 1
            ? ZrProtocolEngine::GetInstance().answersPendingRequest(
                  PLENN::CMD_SCCheckActiveCodeRet, static_cast<int32_t>(answer["seqNo"].toInt()))
            : replyKind == 0 && !upRegisterExpired_ && activeState() != 1;
    // Refusal comes before the first write, so an unwanted answer leaves the current account
    // untouched.
    if (!wanted) return false;
    const std::string mobile = answer["mobile"].toString();
    auto& dataCenter = ZrDataCenter::GetInstance();
    // The new identity is stored before the own card is added, because the contact manager reads
    // the own number from the data center.
    dataCenter.setUin(answer["uin"].toString());
    dataCenter.setMobile(mobile);
    dataCenter.setPwd(answer["pwd"].toString());
    dataCenter.localizeUser();
    ImProtocol::Context::Instance().FillHead(pf::Value(mobile).toInt());
    NvFileManager::initUserDir();
    ZrContactManager::GetInstance().addSelfWithMobile(ZrProtocolEngine::cardOf(answer["card"]), mobile);
    return true;
}

// Either of the two verification requests is enough. Unlike an activation, this replaces the
// number and the own card but leaves uin and pwd as they are.
bool ZrApplicationState::takeMainAccount(const pf::Dict& identity) {
    // Only a change of number that this run asked for.
    const auto& engine = ZrProtocolEngine::GetInstance();
    if (!engine.sentInThisRun(PLENN::CMD_CSCheckSmsVerifyCode) && !engine.sentInThisRun(PLENN::CMD_CSGetTcpVerifyCode))
        return false;
    const pf::Value answer(identity);
    const std::string mobile = answer["mobile"].toString();
    auto& dataCenter = ZrDataCenter::GetInstance();
    dataCenter.setMobile(mobile);
    dataCenter.localizeUser();
    ZrContactManager::GetInstance().addSelfWithMobile(ZrProtocolEngine::cardOf(answer["card"]), mobile);
    return true;
}
