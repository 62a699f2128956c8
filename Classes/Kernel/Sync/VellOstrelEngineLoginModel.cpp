#include "Classes/Kernel/Sync/VellOstrelEngineLoginModel.h"

#include <cstdint>

#include "Classes/Common/BaseLib/BexilMd5.h"
#include "Classes/Kernel/Sync/BexilLoginUtil.h"
#include "Classes/Kernel/Sync/DrolvSyncUtil.h"
#include "Classes/Kernel/Sync/MobileLoginUtil.h"
#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Platform/Core/Log.h"

namespace {

bool IsHttpUrl(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

std::string Text(const BexilStr8& s) { return std::string(reinterpret_cast<const char*>(s.Ptr()), size_t(s.Length())); }

}  // namespace

VellOstrelEngineLoginModel::VellOstrelEngineLoginModel() = default;

VellOstrelEngineLoginModel::~VellOstrelEngineLoginModel() {
    if (_urlConnection) {
        _urlConnection->setDelegate({});
        _urlConnection->cancel();
    }
}

bool VellOstrelEngineLoginModel::loginPending() const {
    return _urlConnection &&
           (_currentOperationType == KOperationVellLogin || _currentOperationType == KOperationMobileLogin);
}

void VellOstrelEngineLoginModel::restorePreviousSession() {
    if (!_previous) return;
    _uin = _previous->uin;
    _sid = _previous->sid;
    _wapSID = _previous->wapSID;
    _isMobileAccount = _previous->isMobileAccount;
    _previous.reset();
}

void VellOstrelEngineLoginModel::cancelRunningRequest() {
    if (!_urlConnection) return;
    if (loginPending()) restorePreviousSession();
    auto old = std::move(_urlConnection);
    old->setDelegate({});
    old->cancel();
}

bool VellOstrelEngineLoginModel::post(const std::string& url, const pf::Data& body, const char* contentType) {
    if (!IsHttpUrl(url)) {
        pf::log::warn("account request not sent: no usable address");
        return false;
    }
    _urlConnection = pf::net::HttpRequest::requestWithURL(url);
    _urlConnection->setRequestMethod("POST");
    _urlConnection->setAllowCompressedResponse(false);
    _urlConnection->addRequestHeader("Connection", "close");
    if (contentType) _urlConnection->addRequestHeader("Content-Type", contentType);
    _urlConnection->appendPostData(body);
    _urlConnection->setDelegate(std::static_pointer_cast<pf::net::HttpRequestDelegate>(
        sharedAs<VellOstrelEngineLoginModel>()));
    _urlConnection->startAsynchronous();
    return true;
}

void VellOstrelEngineLoginModel::beginLogin(const std::string& account, bool isMobileAccount) {
    cancelRunningRequest();
    _previous = Session{_uin, _sid, _wapSID, _isMobileAccount};
    _uin = account;
    _sid.clear();
    _isMobileAccount = isMobileAccount;
}

void VellOstrelEngineLoginModel::loginWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(
    const std::string& account, const std::string& password, const std::optional<std::string>& verifyCode,
    const std::optional<std::string>& ostrelPassword, bool isMobileAccount) {
    beginLogin(account, isMobileAccount);
    bool sent = false;
    if (isMobileAccount) {
        _currentOperationType = KOperationMobileLogin;
        const auto body = MobileLoginUtil::requestDataForMobileLoginWithMobileNumberWithPassword(account, password);
        sent = body && post(VellOstrelEngineConfigUtil::defaultConfigUtil().mobileLoginServerURL(), *body, nullptr);
    } else {
        _currentOperationType = KOperationVellLogin;
        uint8_t passwordMd5[16];
        Md5Digest(password.data(), password.size(), passwordMd5);
        uint8_t ostrelMd5[16];
        if (ostrelPassword) Md5Digest(ostrelPassword->data(), ostrelPassword->size(), ostrelMd5);
        if (!_bexilLoginUtil) _bexilLoginUtil = std::make_unique<BexilLoginUtil>();
        const auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
        const int rc = _bexilLoginUtil->MakeLoginRequestPackgeMd5(
            config.bexilLoginServerURL().c_str(), account.c_str(), passwordMd5, ostrelPassword ? ostrelMd5 : nullptr,
            verifyCode ? verifyCode->c_str() : nullptr, config.imei().c_str(), config.lc().c_str(), nullptr, 0,
            config.BEXILHTTPCryptMode());
        const BexilStr8& packet = _bexilLoginUtil->Packet();
        sent = rc == 0 && post(Text(_bexilLoginUtil->Url()), pf::Data(packet.Ptr(), packet.Ptr() + packet.Length()),
                               "application/vnd.syncml+wbxml");
    }
    if (!sent) {
        restorePreviousSession();
        reportFailure(_currentOperationType, KErrTransport);
    }
}

void VellOstrelEngineLoginModel::registerMobileAccountWithPhoneNumberWithPassword(const std::string& phoneNumber,
                                                                                  const std::string& password) {
    if (_urlConnection) return reportFailure(KOperationRegisterMobile, KErrBusy);
    const auto body = MobileLoginUtil::requestDataForMobileRegisterWithMobileNumberWithPassword(phoneNumber, password);
    if (!body || body->empty()) return reportFailure(KOperationRegisterMobile, KErrNoBody);
    if (!post(VellOstrelEngineConfigUtil::defaultConfigUtil().mobileLoginServerURL(), *body, nullptr))
        return reportFailure(KOperationRegisterMobile, KErrTransport);
    _currentOperationType = KOperationRegisterMobile;
}

void VellOstrelEngineLoginModel::verifyMobileAccountWithPhoneNumberWithVerifyCode(const std::string& phoneNumber,
                                                                                  const std::string& verifyCode) {
    if (_urlConnection) return reportFailure(KOperationVerifyMobile, KErrBusy);
    const auto body = MobileLoginUtil::requestDataForMobileVerifyWithMobileNumberWithVerifyCode(phoneNumber, verifyCode);
    if (!body || body->empty()) return reportFailure(KOperationVerifyMobile, KErrNoBody);
    if (!post(VellOstrelEngineConfigUtil::defaultConfigUtil().mobileLoginServerURL(), *body, nullptr))
        return reportFailure(KOperationVerifyMobile, KErrTransport);
    _currentOperationType = KOperationVerifyMobile;
}

bool VellOstrelEngineLoginModel::verifyLoginState() { return sideCall(KOperationLoginStatus, std::nullopt); }

bool VellOstrelEngineLoginModel::queryOstrelPasswordHasSet() {
    return sideCall(KOperationQueryOstrelPassword, std::nullopt);
}

bool VellOstrelEngineLoginModel::setOstrelPassword(const std::string& newOstrelPassword) {
    if (newOstrelPassword.empty()) return false;
    return sideCall(KOperationSetOstrelPassword, newOstrelPassword);
}

bool VellOstrelEngineLoginModel::sideCall(OperationType type, const std::optional<std::string>& newOstrelPassword) {
    // A login still running gives way, so the session it replaced is the one asked about.
    const Session current{_uin, _sid, _wapSID, _isMobileAccount};
    const Session& session = loginPending() && _previous ? *_previous : current;
    if (session.uin.empty() || session.sid.empty()) return false;
    const int accountType = session.isMobileAccount ? 2 : 1;
    const std::string& lc = VellOstrelEngineConfigUtil::defaultConfigUtil().lc();
    std::optional<pf::Data> body;
    switch (type) {
    case KOperationLoginStatus:
        body = DrolvSyncUtil::LoginStatusQueryRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
            session.uin, accountType, session.sid, lc);
        break;
    case KOperationQueryOstrelPassword:
        body = DrolvSyncUtil::QueryOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
            session.uin, accountType, session.sid, lc);
        break;
    default:
        body = DrolvSyncUtil::SetOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLCWithNewOstrelPassword(
            session.uin, accountType, session.sid, lc, newOstrelPassword.value_or(std::string()));
        break;
    }
    if (!body) return false;
    cancelRunningRequest();
    _currentOperationType = type;
    if (!post(VellOstrelEngineConfigUtil::defaultConfigUtil().mobileLoginServerURL(), *body, nullptr)) {
        reportFailure(type, KErrTransport);
        return false;
    }
    return true;
}

void VellOstrelEngineLoginModel::resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
    const std::string& account, bool isMobileAccount, const std::string& ostrelSID,
    const std::optional<std::string>& wapSID) {
    // A login still running no longer falls back to what came before.
    _previous.reset();
    _uin = account;
    _isMobileAccount = isMobileAccount;
    _sid = ostrelSID;
    _wapSID = wapSID.value_or(std::string());
    _isLoginSuccess = true;
    _isOstrelLoginSuccess = true;
}

void VellOstrelEngineLoginModel::logout() {
    cancelRunningRequest();
    _previous.reset();
    _uin.clear();
    _sid.clear();
    _isMobileAccount = false;
    _wapSID.clear();
    _isLoginSuccess = false;
    _isOstrelLoginSuccess = false;
}

void VellOstrelEngineLoginModel::requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request != _urlConnection) return;
    _urlConnection.reset();
    const pf::Data reply = request->responseData();
    switch (_currentOperationType) {
    case KOperationVellLogin: solveBexilLoginResponse(reply); break;
    case KOperationMobileLogin: solveMobileLoginResponse(reply); break;
    case KOperationRegisterMobile:
    case KOperationVerifyMobile: solveMobileAccountResponse(reply); break;
    case KOperationLoginStatus:
    case KOperationQueryOstrelPassword:
    case KOperationSetOstrelPassword: solveSideCallResponse(reply); break;
    default: break;
    }
}

void VellOstrelEngineLoginModel::requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) {
    if (request != _urlConnection) return;
    _urlConnection.reset();
    if (request->error()) pf::log::info("account request failed: {}", request->error()->localizedDescription());
    if (_currentOperationType == KOperationVellLogin || _currentOperationType == KOperationMobileLogin)
        restorePreviousSession();
    reportFailure(_currentOperationType, KErrTransport);
}

void VellOstrelEngineLoginModel::reportFailure(int type, int code) {
    auto d = delegate();
    if (!d) return;
    switch (type) {
    case KOperationVellLogin:
    case KOperationMobileLogin: d->loginModelLoginFailedWithResultCode(this, code); break;
    case KOperationRegisterMobile: d->loginModelRegisterMobileAccountFailedWithResultCode(this, code); break;
    case KOperationVerifyMobile: d->loginModelVerifyMobileAccountFailedWithResultCode(this, code); break;
    case KOperationLoginStatus: d->loginModelLoginStatusQueryFailedWithReason(this, code); break;
    case KOperationQueryOstrelPassword: d->loginModelQueryOstrelPasswordFailedWithResultCode(this, code); break;
    case KOperationSetOstrelPassword: d->loginModelOstrelPasswordSetFailedWithResultCode(this, code); break;
    default: break;
    }
}

void VellOstrelEngineLoginModel::solveBexilLoginResponse(const pf::Data& reply) {
    _previous.reset();
    pf::Data bytes = reply;
    const int code = _bexilLoginUtil->SloveLoginResponPackge(bytes.data(), int(bytes.size()));
    _sid.clear();
    _wapSID.clear();
    _isLoginSuccess = false;
    _isOstrelLoginSuccess = false;
    auto d = delegate();
    switch (code) {
    case 0:
    case 1003:  // sync password needed
    case 1004:  // sync password wrong
        if (const char* sid = _bexilLoginUtil->Sid()) _sid = sid;
        if (const char* wap = _bexilLoginUtil->WapSid()) _wapSID = wap;
        _isLoginSuccess = true;
        _isOstrelLoginSuccess = code == 0;
        if (!d) return;
        if (code == 0)
            d->loginModelLoginSuccess(this);
        else
            d->loginModelNeedOstrelPassword(this);
        return;
    case 101:
    case 209: {
        const char* url = _bexilLoginUtil->VerifyImageUrl();
        if (d) d->loginModelNeedVerifyCodeVerifyCodeURL(this, url ? url : "");
        return;
    }
    default:
        if (d) d->loginModelLoginFailedWithResultCode(this, code);
        return;
    }
}

void VellOstrelEngineLoginModel::solveMobileLoginResponse(const pf::Data& reply) {
    _previous.reset();
    _sid.clear();
    _wapSID.clear();
    _isLoginSuccess = false;
    _isOstrelLoginSuccess = false;
    const auto result = MobileLoginUtil::parseLoginKeyResponseWithData(VellOstrelCommonFunction::TeaDecrypt(reply));
    auto d = delegate();
    if (!result || !(*result)[KCmdStr_FuncName_MobileLogin_Param_OUT_Result].isInt()) {
        if (d) d->loginModelLoginFailedWithResultCode(this, KErrTransport);
        return;
    }
    const int code = int((*result)[KCmdStr_FuncName_MobileLogin_Param_OUT_Result].asInt());
    if (code != 0) {
        if (d) d->loginModelLoginFailedWithResultCode(this, code);
        return;
    }
    // Without a login key there is no session to log on with.
    const std::string key = (*result)[KCmdStr_FuncName_MobileLogin_Param_OUT_LoginKey].toString();
    if (key.empty()) {
        if (d) d->loginModelLoginFailedWithResultCode(this, KErrTransport);
        return;
    }
    _sid = key;
    _isLoginSuccess = true;
    _isOstrelLoginSuccess = true;
    if (d) d->loginModelLoginSuccess(this);
}

void VellOstrelEngineLoginModel::solveMobileAccountResponse(const pf::Data& reply) {
    const auto plain = VellOstrelCommonFunction::TeaDecrypt(reply);
    auto d = delegate();
    if (_currentOperationType == KOperationRegisterMobile) {
        const int code = MobileLoginUtil::parseMobileRegisterResponseWithData(plain);
        if (!d) return;
        if (code == 0)
            d->loginModelRegisterMobileAccountSuccess(this);
        else
            d->loginModelRegisterMobileAccountFailedWithResultCode(this, code);
    } else {
        const int code = MobileLoginUtil::parseMobileVerifyResponseWithData(plain);
        if (!d) return;
        if (code == 0)
            d->loginModelVerifyMobileAccountSuccess(this);
        else
            d->loginModelVerifyMobileAccountFailedWithResultCode(this, code);
    }
}

void VellOstrelEngineLoginModel::solveSideCallResponse(const pf::Data& reply) {
    const auto plain = VellOstrelCommonFunction::TeaDecrypt(reply);
    auto d = delegate();
    switch (_currentOperationType) {
    case KOperationLoginStatus: {
        const int code = DrolvSyncUtil::ParseLoginStatusResponse(plain);
        switch (code) {
        case DrolvSyncUtil::KResultSuccess:
            _isLoginSuccess = true;
            _isOstrelLoginSuccess = true;
            break;
        case DrolvSyncUtil::KResultSessionInvalid:
            _isLoginSuccess = false;
            _isOstrelLoginSuccess = false;
            _sid.clear();
            _wapSID.clear();
            _uin.clear();
            break;
        case DrolvSyncUtil::KResultOstrelPasswordUnverified:
        case DrolvSyncUtil::KResultOstrelPasswordWrong:
            _isLoginSuccess = true;
            _isOstrelLoginSuccess = false;
            break;
        default: break;
        }
        if (d) d->loginModelLoginStatusQuerySuccessWithResultCode(this, code);
        break;
    }
    case KOperationQueryOstrelPassword: {
        const int code = DrolvSyncUtil::ParseQueryOstrelPasswordResponse(plain);
        if (d) d->loginModelQueryOstrelPasswordSuccessWithResultCode(this, code);
        break;
    }
    default: {
        const int code = DrolvSyncUtil::ParseSetOstrelPasswordResponse(plain);
        if (d) d->loginModelOstrelPasswordSetSuccessWithResultCode(this, code);
        break;
    }
    }
}
