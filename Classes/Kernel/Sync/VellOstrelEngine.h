#pragma once
// The cloud-store engine: the one entry point of login, backup and restore, counts and the
// sync history. Owns the login, sync and count models and turns each of their results into a
// report: a delegate call (callback mode 0), a notification (mode 1), both, delegate first
// (mode 2), or nothing (any other mode). Its own bookkeeping (running flag, history row,
// hand-over of account and session id, the step after the login-status answer) runs in
// every mode.
//
// A start reports SyncBegin, asks the server whether the session is still valid and then runs
// the session, or fails with the answer's code (20002 without an account or session id). One
// sync at a time: a start while one runs, waits for its status answer or waits interrupted is
// refused without a report. Every start ends in exactly one SyncSuccess or SyncFailed (20002
// when a login, logout or password call cancels its status query). Counts
// wait while a session runs. A session killed with the process gets its failure row once, when
// the account is next logged on (weak or not), counted or synced. The engine stores no secret
// and logs none.
//
// Main thread only; every report is made there. The sync model's end, which comes from its
// thread, is handed to the main thread first.
#include <memory>
#include <optional>
#include <string>

#include "Classes/Kernel/Sync/VellOstrelEngineDelegate.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLoginModel.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/Kernel/Sync/VellOstrelEngineQueryUtilModel.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncModel.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class VellOstrelEngine : public pf::Object,
                         public VellOstrelEngineLoginModelDelegate,
                         public VellOstrelEngineSyncModelDelegate,
                         public VellOstrelEngineQueryUtilModelDelegate {
public:
    VellOstrelEngine();
    ~VellOstrelEngine() override;
    static VellOstrelEngine& defaultOstrelEngine();

    // 0 delegate operations only, 1 notifications only, 2 both; other values report nothing.
    virtual void setOstrelEngineCallBackMode(int mode) { callBackMode_ = mode; }
    int ostrelEngineCallBackMode() const { return callBackMode_; }
    void setLoginDelegate(std::weak_ptr<VellOstrelEngineLoginDelegate> d) { loginDelegate_ = std::move(d); }
    void setSyncDelegate(std::weak_ptr<VellOstrelEngineSyncDelegate> d) { syncDelegate_ = std::move(d); }
    void setQueryUtilDelegate(std::weak_ptr<VellOstrelEngineQueryUtilDelegate> d) { queryUtilDelegate_ = std::move(d); }
    std::shared_ptr<VellOstrelEngineLoginDelegate> loginDelegate() const { return loginDelegate_.lock(); }
    std::shared_ptr<VellOstrelEngineSyncDelegate> syncDelegate() const { return syncDelegate_.lock(); }
    std::shared_ptr<VellOstrelEngineQueryUtilDelegate> queryUtilDelegate() const { return queryUtilDelegate_.lock(); }

    // Login (reports LoginSuccess, LoginFailed, LoginNeedVerifyCode or LoginNeedOstrelPassword).
    void loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(
        const std::string& account, const std::string& password, const std::optional<std::string>& verifyCode,
        const std::optional<std::string>& ostrelPassword, bool isMobileAccount);
    void loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPassword(const std::string& account,
                                                                      const std::string& password,
                                                                      const std::optional<std::string>& verifyCode,
                                                                      const std::optional<std::string>& ostrelPassword);
    // Clears the login state; reports nothing.
    void logout();
    // Restores a logged-on state without asking the server.
    virtual void resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
        const std::string& account, bool isMobileAccount, const std::string& ostrelSID,
        const std::optional<std::string>& wapSID);
    // YES when the request went out.
    bool verifyLoginState();
    bool queryOstrelPasswordHasSet();
    bool setOstrelPassword(const std::string& newOstrelPassword);
    void registerMobileAccountWithPhoneNumberWithPassword(const std::string& phoneNumber, const std::string& password);
    void verifyMobileAccountWithPhoneNumberWithVerifyCode(const std::string& phoneNumber, const std::string& verifyCode);

    // NO when refused because a sync is under way (nothing is reported then).
    bool startOstrelEngineWithSyncTypeWithMode(int syncType, int syncMode);
    void retryLastSyncOfNetworkFailed();
    void giveupLastSyncOfNetworkFailed();
    virtual void startQueryLocalTotalCount();
    void startQueryServerTotalCount();

    virtual bool isLogon() const { return loginModel_->isLoginSuccess(); }
    bool isOstrelLogon() const { return loginModel_->isOstrelLoginSuccess(); }
    // NO when not logged on.
    virtual bool isMobileAccount() const { return isLogon() && loginModel_->isMobileAccount(); }
    // The account of the current or last login attempt; nullopt after logout or 20002.
    virtual std::optional<std::string> currentLogonAccount() const;
    // A copy of the session id while logged on.
    virtual std::optional<std::string> ostrelSID() const;
    std::optional<std::string> wapSID() const;
    bool isSyncing() const { return syncModel_ && syncModel_->isSyncing(); }
    bool isSyncOperationRunning() const { return _isSyncOperationRunning; }
    int lastSyncType() const { return 0; }
    int lastSyncMode() const { return syncModel_ ? syncModel_->syncMode() : 0; }
    static bool isSyncTypeSupport(int syncType) { return syncType == 0; }
    int totalPersonCount();
    // The cloud store's web page, with account and session id (each percent-encoded) when
    // there is a session.
    std::string wapPageURL() const;
    // Deletes every id-map file (".map") in the engine's folder; the history and account
    // record stay.
    virtual void cleanUserFiles();
    // Removes EVERY person and group of the address book, then the id maps. Only for an
    // explicit, confirmed request of the user; nothing in the engine calls it. NO when the
    // address book cannot be opened or saved (it is reverted then).
    bool cleanUpLocalAddressBookAndMapPath();

    // Login model reports.
    void loginModelNeedVerifyCodeVerifyCodeURL(VellOstrelEngineLoginModel*, const std::string& url) override;
    void loginModelNeedOstrelPassword(VellOstrelEngineLoginModel*) override;
    void loginModelLoginSuccess(VellOstrelEngineLoginModel*) override;
    void loginModelLoginFailedWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelRegisterMobileAccountSuccess(VellOstrelEngineLoginModel*) override;
    void loginModelRegisterMobileAccountFailedWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelVerifyMobileAccountSuccess(VellOstrelEngineLoginModel*) override;
    void loginModelVerifyMobileAccountFailedWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelLoginStatusQuerySuccessWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelLoginStatusQueryFailedWithReason(VellOstrelEngineLoginModel*, int code) override;
    void loginModelQueryOstrelPasswordSuccessWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelQueryOstrelPasswordFailedWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelOstrelPasswordSetSuccessWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    void loginModelOstrelPasswordSetFailedWithResultCode(VellOstrelEngineLoginModel*, int code) override;
    // Sync model reports.
    void syncModelSyncProgressChangedCurrentProgressCurrentStep(VellOstrelEngineSyncModel*, float progress,
                                                                int step) override;
    void syncModelInterruptBecauseOfNetworkError(VellOstrelEngineSyncModel*) override;
    void syncModelSyncSuccessWithStatics(VellOstrelEngineSyncModel*,
                                         const std::shared_ptr<VellOstrelEngineSyncStatics>& statics) override;
    void syncModelSyncFailedReason(VellOstrelEngineSyncModel*, int reason) override;
    // Count model reports.
    void queryUtilTotalLocalResult(VellOstrelEngineQueryUtilModel*,
                                   const std::shared_ptr<VellOstrelEngineSyncStatics>& statics) override;
    void queryUtilTotalServerResult(VellOstrelEngineQueryUtilModel*,
                                    const std::shared_ptr<VellOstrelEngineSyncStatics>& statics) override;
    void queryUtilTotalServerResultFailed(VellOstrelEngineQueryUtilModel*) override;

private:
    // The models answer to this engine from its first use on (it needs to be shared by then).
    void wire();
    void continueSyncIfNeededWithErrorCode(int code);
    // A login, logout or password call that cancels the status query of a start ends the start
    // with 20002.
    void endStartIfStatusQueryDropped();
    void syncFinishedWithStatics(const std::shared_ptr<VellOstrelEngineSyncStatics>& statics);
    void syncFailedWithReason(int reason);
    void handAccountToModels(const std::string& uin, const std::string& sid);
    // A session of the account killed before it closed left its map marked: the history gets its
    // failure row once. Not while a session of this run holds the map.
    void noteInterruptedSession();
    bool reportsToDelegates() const { return callBackMode_ == 0 || callBackMode_ == 2; }
    void post(const char* name, pf::Dict userInfo = {}) const;

    bool _isSyncOperationRunning = false;
    // Set from a start until its login-status answer is handled.
    bool awaitingLoginStatus_ = false;
    std::weak_ptr<VellOstrelEngineLoginDelegate> loginDelegate_;
    std::weak_ptr<VellOstrelEngineSyncDelegate> syncDelegate_;
    std::weak_ptr<VellOstrelEngineQueryUtilDelegate> queryUtilDelegate_;
    int ostrelEngineSyncType = 0;
    int ostrelEngineSyncMode = 0;
    std::string syncAccount_;
    std::shared_ptr<VellOstrelEngineLoginModel> loginModel_;
    std::shared_ptr<VellOstrelEngineSyncModel> syncModel_;
    std::shared_ptr<VellOstrelEngineQueryUtilModel> queryUtil_;
    int callBackMode_ = 0;
};
