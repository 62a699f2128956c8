#include "Classes/Kernel/Sync/VellOstrelEngine.h"

#include <filesystem>

#include "Classes/Common/BaseLib/BexilTextCodec.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"
#include "Classes/Kernel/Sync/DrolvSyncUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"

namespace {

bool IsRestore(int mode) { return mode == 204 || mode == 205 || mode == 213; }
bool IsBackup(int mode) { return mode == 202 || mode == 203 || mode == 215; }

}  // namespace

VellOstrelEngine::VellOstrelEngine() : loginModel_(std::make_shared<VellOstrelEngineLoginModel>()) {}

VellOstrelEngine::~VellOstrelEngine() = default;

VellOstrelEngine& VellOstrelEngine::defaultOstrelEngine() { return pf::Singletons::get<VellOstrelEngine>(); }

void VellOstrelEngine::wire() {
    if (syncModel_) return;
    auto self = sharedAs<VellOstrelEngine>();
    loginModel_->setDelegate(std::static_pointer_cast<VellOstrelEngineLoginModelDelegate>(self));
    syncModel_ = std::make_shared<VellOstrelEngineSyncModel>();
    syncModel_->setDelegate(std::static_pointer_cast<VellOstrelEngineSyncModelDelegate>(self));
    queryUtil_ = std::make_shared<VellOstrelEngineQueryUtilModel>();
    queryUtil_->setDelegate(std::static_pointer_cast<VellOstrelEngineQueryUtilModelDelegate>(self));
}

void VellOstrelEngine::post(const char* name, pf::Dict userInfo) const {
    if (callBackMode_ == 1 || callBackMode_ == 2)
        pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(), std::move(userInfo));
}

// ---- Login ----

void VellOstrelEngine::loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(
    const std::string& account, const std::string& password, const std::optional<std::string>& verifyCode,
    const std::optional<std::string>& ostrelPassword, bool isMobileAccount) {
    wire();
    loginModel_->loginWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(account, password, verifyCode,
                                                                                 ostrelPassword, isMobileAccount);
    endStartIfStatusQueryDropped();
}

void VellOstrelEngine::loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword(
    const std::string& account, const std::string& password, const std::optional<std::string>& verifyCode,
    const std::optional<std::string>& ostrelPassword) {
    loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(account, password, verifyCode,
                                                                                ostrelPassword, false);
}

void VellOstrelEngine::logout() {
    loginModel_->logout();
    endStartIfStatusQueryDropped();
}

void VellOstrelEngine::endStartIfStatusQueryDropped() {
    if (!awaitingLoginStatus_) return;
    if (loginModel_->hasRunningRequest() &&
        loginModel_->currentOperationType() == VellOstrelEngineLoginModel::KOperationLoginStatus)
        return;
    // The request the start waits for was cancelled and will never answer.
    awaitingLoginStatus_ = false;
    syncFailedWithReason(DrolvSyncUtil::KResultSessionInvalid);
}

void VellOstrelEngine::resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
    const std::string& account, bool isMobileAccount, const std::string& ostrelSID,
    const std::optional<std::string>& wapSID) {
    wire();
    loginModel_->resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(account, isMobileAccount, ostrelSID,
                                                                                wapSID);
    noteInterruptedSession();
}

bool VellOstrelEngine::verifyLoginState() {
    wire();
    return loginModel_->verifyLoginState();
}

bool VellOstrelEngine::queryOstrelPasswordHasSet() {
    wire();
    const bool sent = loginModel_->queryOstrelPasswordHasSet();
    endStartIfStatusQueryDropped();
    return sent;
}

bool VellOstrelEngine::setOstrelPassword(const std::string& newOstrelPassword) {
    wire();
    const bool sent = loginModel_->setOstrelPassword(newOstrelPassword);
    endStartIfStatusQueryDropped();
    return sent;
}

void VellOstrelEngine::registerMobileAccountWithPhoneNumberWithPassword(const std::string& phoneNumber,
                                                                        const std::string& password) {
    wire();
    loginModel_->registerMobileAccountWithPhoneNumberWithPassword(phoneNumber, password);
}

void VellOstrelEngine::verifyMobileAccountWithPhoneNumberWithVerifyCode(const std::string& phoneNumber,
                                                                        const std::string& verifyCode) {
    wire();
    loginModel_->verifyMobileAccountWithPhoneNumberWithVerifyCode(phoneNumber, verifyCode);
}

std::optional<std::string> VellOstrelEngine::currentLogonAccount() const {
    if (loginModel_->uin().empty()) return std::nullopt;
    return loginModel_->uin();
}

std::optional<std::string> VellOstrelEngine::ostrelSID() const {
    if (!isLogon()) return std::nullopt;
    return loginModel_->sid();
}

std::optional<std::string> VellOstrelEngine::wapSID() const {
    if (!isLogon()) return std::nullopt;
    return loginModel_->wapSID();
}

void VellOstrelEngine::handAccountToModels(const std::string& uin, const std::string& sid) {
    syncModel_->setUin(uin);
    syncModel_->setSid(sid);
    queryUtil_->setUin(uin);
    queryUtil_->setSid(sid);
}

void VellOstrelEngine::loginModelNeedVerifyCodeVerifyCodeURL(VellOstrelEngineLoginModel*, const std::string& url) {
    if (auto d = loginDelegate(); d && reportsToDelegates()) d->ostrelEngineLoginNeedVerifyCodeVerifyCodeURL(this, url);
    post(kNotificationOstrelEngineLoginNeedVerifyCode, {{kNotificationOstrelEngineVerifyURLKey, url}});
}

void VellOstrelEngine::loginModelNeedOstrelPassword(VellOstrelEngineLoginModel*) {
    noteInterruptedSession();
    if (auto d = loginDelegate(); d && reportsToDelegates()) d->ostrelEngineLoginNeedOstrelPassword(this);
    post(kNotificationOstrelEngineLoginNeedOstrelPassword);
}

void VellOstrelEngine::loginModelLoginSuccess(VellOstrelEngineLoginModel* model) {
    handAccountToModels(model->uin(), model->sid());
    noteInterruptedSession();
    if (auto d = loginDelegate(); d && reportsToDelegates()) d->ostrelEngineLoginSuccess(this);
    post(kNotificationOstrelEngineLoginSuccess);
}

void VellOstrelEngine::loginModelLoginFailedWithResultCode(VellOstrelEngineLoginModel*, int code) {
    handAccountToModels("", "");
    if (auto d = loginDelegate(); d && reportsToDelegates()) d->ostrelEngineLoginFailedWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginFailed, {{kNotificationOstrelEngineResultCodeKey, code}});
}

void VellOstrelEngine::loginModelRegisterMobileAccountSuccess(VellOstrelEngineLoginModel*) {
    if (auto d = loginDelegate(); d && reportsToDelegates()) d->ostrelEngineLoginRegisterMobileAccountSuccess(this);
    post(kNotificationOstrelEngineRegisterMobileAccountSuccess);
}

void VellOstrelEngine::loginModelRegisterMobileAccountFailedWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginRegisterMobileAccountFailedWithResultCode(this, code);
    post(kNotificationOstrelEngineRegisterMobileAccountFailed, {{kNotificationOstrelEngineResultCodeKey, code}});
}

void VellOstrelEngine::loginModelVerifyMobileAccountSuccess(VellOstrelEngineLoginModel*) {
    if (auto d = loginDelegate(); d && reportsToDelegates()) d->ostrelEngineLoginVerifyMobileAccountSuccess(this);
    post(kNotificationOstrelEngineVerifyMobileAccountSuccess);
}

void VellOstrelEngine::loginModelVerifyMobileAccountFailedWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginVerifyMobileAccountFailedWithResultCode(this, code);
    post(kNotificationOstrelEngineVerifyMobileAccountFailed, {{kNotificationOstrelEngineResultCodeKey, code}});
}

void VellOstrelEngine::loginModelLoginStatusQuerySuccessWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginStatusQuerySuccessWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginStatusQuerySuccess, {{kNotificationOstrelEngineResultCodeKey, code}});
    continueSyncIfNeededWithErrorCode(code);
}

void VellOstrelEngine::loginModelLoginStatusQueryFailedWithReason(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginStatusQueryFailedWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginStatusQueryFailed, {{kNotificationOstrelEngineResultCodeKey, code}});
    continueSyncIfNeededWithErrorCode(code);
}

void VellOstrelEngine::loginModelQueryOstrelPasswordSuccessWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginOstrelPasswordQuerySuccessWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginOstrelPasswordQuerySuccess, {{kNotificationOstrelEngineResultCodeKey, code}});
}

void VellOstrelEngine::loginModelQueryOstrelPasswordFailedWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginOstrelPasswordQueryFailedWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginOstrelPasswordQueryFailed, {{kNotificationOstrelEngineResultCodeKey, code}});
}

void VellOstrelEngine::loginModelOstrelPasswordSetSuccessWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginOstrelPasswordSetSuccessWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginSetOstrelPasswordSuccess, {{kNotificationOstrelEngineResultCodeKey, code}});
}

void VellOstrelEngine::loginModelOstrelPasswordSetFailedWithResultCode(VellOstrelEngineLoginModel*, int code) {
    if (auto d = loginDelegate(); d && reportsToDelegates())
        d->ostrelEngineLoginOstrelPasswordSetFailedWithResultCode(this, code);
    post(kNotificationOstrelEngineLoginSetOstrelPasswordFailed, {{kNotificationOstrelEngineResultCodeKey, code}});
}

// ---- Sync ----

bool VellOstrelEngine::startOstrelEngineWithSyncTypeWithMode(int syncType, int syncMode) {
    wire();
    // The running session (or the one waiting for its status answer or a retry) is left alone.
    if (_isSyncOperationRunning || syncModel_->isSyncing()) {
        pf::log::info("sync start refused: a sync is under way");
        return false;
    }
    noteInterruptedSession();
    ostrelEngineSyncType = syncType;
    ostrelEngineSyncMode = syncMode;
    syncAccount_ = loginModel_->uin();
    _isSyncOperationRunning = true;
    if (auto d = syncDelegate(); d && reportsToDelegates()) d->ostrelEngineSyncBegin(this);
    post(kNotificationOstrelEngineSyncBegin);
    awaitingLoginStatus_ = true;
    // A status request that could not go out has already been answered (with 1) and handled.
    if (!loginModel_->verifyLoginState() && awaitingLoginStatus_) {
        awaitingLoginStatus_ = false;
        syncFailedWithReason(DrolvSyncUtil::KResultSessionInvalid);
    }
    return true;
}

void VellOstrelEngine::continueSyncIfNeededWithErrorCode(int code) {
    if (!_isSyncOperationRunning || !awaitingLoginStatus_) return;
    awaitingLoginStatus_ = false;
    if (!loginModel_->isOstrelLoginSuccess()) return syncFailedWithReason(code);
    syncAccount_ = loginModel_->uin();
    syncModel_->setUin(syncAccount_);
    syncModel_->setSid(loginModel_->sid());
    syncModel_->setIsMobileAccount(loginModel_->isMobileAccount());
    syncModel_->setSyncType(0);
    syncModel_->startOstrelEngineWithSyncMode(ostrelEngineSyncMode);
}

void VellOstrelEngine::retryLastSyncOfNetworkFailed() {
    if (syncModel_ && syncModel_->isNetworkInterrupt()) syncModel_->retryLastSyncOfNetworkFailed();
}

void VellOstrelEngine::giveupLastSyncOfNetworkFailed() {
    if (!syncModel_ || !syncModel_->isNetworkInterrupt()) return;
    syncModel_->giveupLastSyncOfNetworkFailed();
    _isSyncOperationRunning = false;
}

void VellOstrelEngine::syncModelSyncProgressChangedCurrentProgressCurrentStep(VellOstrelEngineSyncModel*,
                                                                              float progress, int step) {
    if (auto d = syncDelegate(); d && reportsToDelegates()) d->ostrelEngineSyncProgressChangedCurrentProgress(this, progress);
    post(kNotificationOstrelEngineSyncProgressChanged,
         {{kNotificationOstrelEngineProgressKey, double(progress)}, {kOstrelEngineSyncStepKey, step}});
}

void VellOstrelEngine::syncModelInterruptBecauseOfNetworkError(VellOstrelEngineSyncModel*) {
    if (auto d = syncDelegate(); d && reportsToDelegates()) d->ostrelEngineSyncInterruptBecauseOfNetworkError(this);
    post(kNotificationOstrelEngineSyncInterruptBecauseOfNetworkError);
}

void VellOstrelEngine::syncModelSyncSuccessWithStatics(VellOstrelEngineSyncModel*,
                                                       const std::shared_ptr<VellOstrelEngineSyncStatics>& statics) {
    // The model reuses its counters for the next session.
    auto copy = std::make_shared<VellOstrelEngineSyncStatics>(*statics);
    if (pf::RunLoop::main().isLoopThread()) return syncFinishedWithStatics(copy);
    std::weak_ptr<VellOstrelEngine> weak = sharedAs<VellOstrelEngine>();
    pf::RunLoop::main().post([weak, copy] {
        if (auto self = weak.lock()) self->syncFinishedWithStatics(copy);
    });
}

void VellOstrelEngine::syncModelSyncFailedReason(VellOstrelEngineSyncModel*, int reason) {
    if (pf::RunLoop::main().isLoopThread()) return syncFailedWithReason(reason);
    std::weak_ptr<VellOstrelEngine> weak = sharedAs<VellOstrelEngine>();
    pf::RunLoop::main().post([weak, reason] {
        if (auto self = weak.lock()) self->syncFailedWithReason(reason);
    });
}

void VellOstrelEngine::syncFinishedWithStatics(const std::shared_ptr<VellOstrelEngineSyncStatics>& s) {
    _isSyncOperationRunning = false;
    auto& history = VellOstrelEngineLogRecorder::sharedInstance();
    const int mode = ostrelEngineSyncMode;
    if (IsBackup(mode))
        history.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(
            syncAccount_, VellOstrelEngineLogRecorder::KBackupDone, s->networkFlux, s->serverAdd, s->serverDel,
            s->serverMdf, s->serverFail);
    else if (IsRestore(mode))
        history.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(
            syncAccount_, VellOstrelEngineLogRecorder::KRestoreDone, s->networkFlux, s->clientAdd, s->clientDel,
            s->clientMdf, s->clientFail);
    queryUtil_->setIsLocalAddressBookChanged(true);
    if (auto d = syncDelegate(); d && reportsToDelegates()) d->ostrelEngineSyncSuccessWithStatics(this, s);
    post(kNotificationOstrelEngineSyncSuccess, {{kNotificationOstrelEngineStatiesKey, pf::Value(s)}});
}

void VellOstrelEngine::syncFailedWithReason(int reason) {
    _isSyncOperationRunning = false;
    if (reason < DrolvSyncUtil::KResultSuccess || reason > DrolvSyncUtil::KResultOstrelPasswordWrong) {
        queryUtil_->setIsLocalAddressBookChanged(true);
        const int state = IsRestore(ostrelEngineSyncMode) ? VellOstrelEngineLogRecorder::KRestoreFailed
                                                          : VellOstrelEngineLogRecorder::KBackupFailed;
        VellOstrelEngineLogRecorder::sharedInstance().addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(
            syncAccount_, state, 0, 0, 0, 0, 0);
    }
    if (auto d = syncDelegate(); d && reportsToDelegates()) d->ostrelEngineSyncFailedReason(this, reason);
    post(kNotificationOstrelEngineSyncFailed, {{kNotificationOstrelEngineResultCodeKey, reason}});
}

void VellOstrelEngine::noteInterruptedSession() {
    if (_isSyncOperationRunning || syncModel_->isSyncing() || syncModel_->isNetworkInterrupt()) return;
    const std::string& uin = loginModel_->uin();
    if (uin.empty()) return;
    const std::string map = VellOstrelEngineConfigUtil::defaultConfigUtil().mapPathForUINWithSyncType(uin, 0);
    BexilStr16 path;
    if (path.FromUtf8(reinterpret_cast<const uint8_t*>(map.data()), int(map.size()))) return;
    BexilSyncMapInfo info;
    if (BexilRemoteSyncMap::GetInfo(path, info) != 0 || !info.iInterrupted || info.iRecorded) return;
    // Noted first: a row twice would tell of two failures.
    if (BexilRemoteSyncMap::MarkRecorded(path) != 0) return;
    const int state = IsRestore(info.iSyncMode) ? VellOstrelEngineLogRecorder::KRestoreFailed
                                                : VellOstrelEngineLogRecorder::KBackupFailed;
    VellOstrelEngineLogRecorder::sharedInstance().addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(
        uin, state, 0, 0, 0, 0, 0);
    queryUtil_->setIsLocalAddressBookChanged(true);
}

// ---- Counts ----

void VellOstrelEngine::startQueryLocalTotalCount() {
    wire();
    if (syncModel_->isSyncing()) return;
    noteInterruptedSession();
    handAccountToModels(loginModel_->uin(), loginModel_->sid());
    queryUtil_->startQueryLocalTotalCount();
}

void VellOstrelEngine::startQueryServerTotalCount() {
    wire();
    if (syncModel_->isSyncing()) return queryUtilTotalServerResultFailed(queryUtil_.get());
    handAccountToModels(loginModel_->uin(), loginModel_->sid());
    queryUtil_->startQueryServerTotalCount();
}

int VellOstrelEngine::totalPersonCount() {
    wire();
    return queryUtil_->localAddressBookPersonCount();
}

void VellOstrelEngine::queryUtilTotalLocalResult(VellOstrelEngineQueryUtilModel*,
                                                 const std::shared_ptr<VellOstrelEngineSyncStatics>& statics) {
    if (auto d = queryUtilDelegate(); d && reportsToDelegates()) d->ostrelEngineQueryUtilTotalLocalResult(this, statics);
    post(kNotificationOstrelEngineQueryUtilLocalResult, {{kNotificationOstrelEngineStatiesKey, pf::Value(statics)}});
}

void VellOstrelEngine::queryUtilTotalServerResult(VellOstrelEngineQueryUtilModel*,
                                                  const std::shared_ptr<VellOstrelEngineSyncStatics>& statics) {
    if (auto d = queryUtilDelegate(); d && reportsToDelegates()) d->ostrelEngineQueryUtilTotalServerResult(this, statics);
    post(kNotificationOstrelEngineQueryUtilServerResult, {{kNotificationOstrelEngineStatiesKey, pf::Value(statics)}});
}

void VellOstrelEngine::queryUtilTotalServerResultFailed(VellOstrelEngineQueryUtilModel*) {
    if (auto d = queryUtilDelegate(); d && reportsToDelegates()) d->ostrelEngineQueryUtilTotalServerResultFailed(this);
    post(kNotificationOstrelEngineQueryUtilFailed);
}

// ---- Files and pages ----

std::string VellOstrelEngine::wapPageURL() const {
    const std::string page = pf::Settings::string("VellOstrelWapPageURL");
    if (loginModel_->sid().empty()) return page;
    return page + "?un=" + BexilEncodeUrlString(loginModel_->uin()) + "&lk=" + BexilEncodeUrlString(loginModel_->sid());
}

void VellOstrelEngine::cleanUserFiles() {
    const auto dir = VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection();
    if (!dir) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".map")) std::filesystem::remove(*dir + "/" + name, ec);
    }
}

bool VellOstrelEngine::cleanUpLocalAddressBookAndMapPath() {
    auto book = pf::ab::AddressBook::create();
    if (!book) return false;
    for (const auto& group : book->copyArrayOfAllGroups()) book->removeRecord(group);
    for (const auto& person : book->copyArrayOfAllPeople()) book->removeRecord(person);
    if (!book->save()) {
        book->revert();
        return false;
    }
    cleanUserFiles();
    return true;
}
