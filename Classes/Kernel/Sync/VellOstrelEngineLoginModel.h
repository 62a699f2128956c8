#pragma once
// The login state of the cloud-store account and every account request of the engine: the
// messenger login (the sync service's login packet), the mobile-number login, registration
// and SMS verification, the login-status query and the sync-password query and set.
//
// One request at a time, over an asynchronous POST ("Connection: close") whose answer arrives
// on the main run loop; every report reaches the delegate there, before the answer's handling
// returns. A login, status query or password call cancels the running request, which then
// reports nothing; a registration or verification is refused with 2 while one runs.
//
// A login empties the session id until its reply is read; when it is lost in transport or
// cancelled, the previous account and session come back. Transport failures report 1 for the
// request's type. Passwords go only as digests and, like session ids, are never logged.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Net/HttpRequest.h"

class BexilLoginUtil;
class VellOstrelEngineLoginModel;

class VellOstrelEngineLoginModelDelegate {
public:
    virtual ~VellOstrelEngineLoginModelDelegate() = default;
    virtual void loginModelNeedVerifyCodeVerifyCodeURL(VellOstrelEngineLoginModel*, const std::string&) {}
    virtual void loginModelNeedOstrelPassword(VellOstrelEngineLoginModel*) {}
    virtual void loginModelLoginSuccess(VellOstrelEngineLoginModel*) {}
    virtual void loginModelLoginFailedWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelRegisterMobileAccountSuccess(VellOstrelEngineLoginModel*) {}
    virtual void loginModelRegisterMobileAccountFailedWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelVerifyMobileAccountSuccess(VellOstrelEngineLoginModel*) {}
    virtual void loginModelVerifyMobileAccountFailedWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelLoginStatusQuerySuccessWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelLoginStatusQueryFailedWithReason(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelQueryOstrelPasswordSuccessWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelQueryOstrelPasswordFailedWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelOstrelPasswordSetSuccessWithResultCode(VellOstrelEngineLoginModel*, int) {}
    virtual void loginModelOstrelPasswordSetFailedWithResultCode(VellOstrelEngineLoginModel*, int) {}
};

class VellOstrelEngineLoginModel : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    enum OperationType {
        KOperationNone = -1,
        KOperationVellLogin = 0,
        KOperationMobileLogin = 1,
        KOperationRegisterMobile = 2,
        KOperationVerifyMobile = 3,
        KOperationLoginStatus = 4,
        KOperationQueryOstrelPassword = 5,
        KOperationSetOstrelPassword = 6,
    };
    enum { KErrTransport = 1, KErrBusy = 2, KErrNoBody = 3 };

    VellOstrelEngineLoginModel();
    ~VellOstrelEngineLoginModel() override;

    void loginWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(const std::string& account,
                                                                         const std::string& password,
                                                                         const std::optional<std::string>& verifyCode,
                                                                         const std::optional<std::string>& ostrelPassword,
                                                                         bool isMobileAccount);
    void registerMobileAccountWithPhoneNumberWithPassword(const std::string& phoneNumber, const std::string& password);
    void verifyMobileAccountWithPhoneNumberWithVerifyCode(const std::string& phoneNumber, const std::string& verifyCode);
    // YES when the request went out.
    bool verifyLoginState();
    bool queryOstrelPasswordHasSet();
    bool setOstrelPassword(const std::string& newOstrelPassword);
    // A logged-on state without asking the server; the next status query checks it.
    void resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(const std::string& account,
                                                                        bool isMobileAccount,
                                                                        const std::string& ostrelSID,
                                                                        const std::optional<std::string>& wapSID);
    void logout();

    const std::string& uin() const { return _uin; }
    const std::string& sid() const { return _sid; }
    bool isMobileAccount() const { return _isMobileAccount; }
    const std::string& wapSID() const { return _wapSID; }
    bool isLoginSuccess() const { return _isLoginSuccess; }
    bool isOstrelLoginSuccess() const { return _isOstrelLoginSuccess; }
    int currentOperationType() const { return _currentOperationType; }
    bool hasRunningRequest() const { return _urlConnection != nullptr; }
    void setDelegate(std::weak_ptr<VellOstrelEngineLoginModelDelegate> delegate) { _delegate = std::move(delegate); }

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override;

private:
    struct Session {
        std::string uin, sid, wapSID;
        bool isMobileAccount = false;
    };

    void beginLogin(const std::string& account, bool isMobileAccount);
    // Drops the running request without a report; a login's previous session comes back.
    void cancelRunningRequest();
    void restorePreviousSession();
    bool loginPending() const;
    // False when no connection could be made for the URL.
    bool post(const std::string& url, const pf::Data& body, const char* contentType);
    bool sideCall(OperationType type, const std::optional<std::string>& newOstrelPassword);
    void reportFailure(int type, int code);

    void solveBexilLoginResponse(const pf::Data& reply);
    void solveMobileLoginResponse(const pf::Data& reply);
    void solveMobileAccountResponse(const pf::Data& reply);
    void solveSideCallResponse(const pf::Data& reply);

    std::shared_ptr<VellOstrelEngineLoginModelDelegate> delegate() const { return _delegate.lock(); }

    std::unique_ptr<BexilLoginUtil> _bexilLoginUtil;
    std::string _uin;
    std::string _sid;
    bool _isMobileAccount = false;
    std::string _wapSID;
    bool _isLoginSuccess = false;
    bool _isOstrelLoginSuccess = false;
    std::weak_ptr<VellOstrelEngineLoginModelDelegate> _delegate;
    std::shared_ptr<pf::net::HttpRequest> _urlConnection;
    int _currentOperationType = KOperationNone;
    // The session a running login replaced.
    std::optional<Session> _previous;
};
