// The messenger-number verification's login, its outcomes, the verify code and the logout.
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/UI/Sync/NvVellAccountSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/Sync/VellOstrelVerifyCodeAlert.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Timer.h"

using namespace pf::ui;

namespace {

constexpr int kNetworkFailure = 1;
constexpr double kSuccessShownSeconds = 0.5;

}  // namespace

void NvVellAccountSettingViewController::showAlertViewWithTitleMessage(const std::string& title,
                                                                      const std::string& message) {
    auto alert = std::make_shared<AlertView>(title, message, std::weak_ptr<AlertViewDelegate>(), "确定",
                                             std::vector<std::string>{});
    alert->show();
}

void NvVellAccountSettingViewController::verifyButtonClicked() {
    if (!_usernameTextField || !_passwordTextField) return;
    if (_usernameTextField->text().empty()) {
        showAlertViewWithTitleMessage("", "Vell号不能为空");
        return;
    }
    if (_passwordTextField->text().empty()) {
        showAlertViewWithTitleMessage("", "密码不能为空");
        return;
    }
    _waitingAlertView->setStyle(0);
    _waitingAlertView->setAlertText("验证中...");
    startLogin(std::nullopt);
}

void NvVellAccountSettingViewController::startLogin(const std::optional<std::string>& code) {
    if (!_usernameTextField || !_passwordTextField) return;
    pending_ = true;
    _waitingAlertView->show();
    VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        _usernameTextField->text(), _passwordTextField->text(), code, std::nullopt, false, std::nullopt);
}

void NvVellAccountSettingViewController::loginSuccess(const pf::Notification&) { loginSucceeded(); }

void NvVellAccountSettingViewController::loginNeedOstrelPassword(const pf::Notification&) { loginSucceeded(); }

void NvVellAccountSettingViewController::loginFailed(const pf::Notification& notification) {
    if (!pending_) return;
    loginFailedWithMsg(
        VellOstrelUtil::loginFailedReason(int(notification.userInfo[kNotificationOstrelEngineResultCodeKey].toInt())));
}

void NvVellAccountSettingViewController::loginSucceeded() {
    // Only the answer to a login of this screen, with a messenger account, verifies.
    if (!pending_ || _isLogin || VellOstrelEngine::defaultOstrelEngine().isMobileAccount()) return;
    pending_ = false;
    VellOstrelUtil::sharedInstance().bindLogonAccountToOwnCard();
    _waitingAlertView->setStyle(1);
    _waitingAlertView->setAlertText("验证成功");
    std::weak_ptr<PBSyncLoginWaitingView> overlay = _waitingAlertView;
    pf::Timer::scheduled(kSuccessShownSeconds, [overlay](pf::Timer&) {
        if (auto o = overlay.lock()) o->dismiss();
    });
    _isLogin = true;
    const auto account = VellOstrelEngine::defaultOstrelEngine().currentLogonAccount();
    pf::NotificationCenter::defaultCenter().postNotification("VellSettingChangedNotification",
                                                            pf::Value(account.value_or("")));
    if (auto d = delegate_.lock(); d && d->loginVellSuccess()) return;
    if (_startWithVerifyView) closeScreen();
    else loadViewWithAnimated(true);
}

void NvVellAccountSettingViewController::loginFailedWithMsg(const std::string& message) {
    pending_ = false;
    _waitingAlertView->dismiss();
    showAlertViewWithTitleMessage("验证失败", message);
    if (auto d = delegate_.lock()) d->loginVellFailed();
}

void NvVellAccountSettingViewController::waitTimedOut() {
    if (pending_) loginFailedWithMsg(VellOstrelUtil::loginFailedReason(kNetworkFailure));
}

void NvVellAccountSettingViewController::receievedLoginNeedVerifyNotification(const pf::Notification& notification) {
    if (!pending_) return;
    showVerifyCodeAlert(pf::Bundle::localizedString("nsLoginVerifyCodeMessage"),
                        notification.userInfo[kNotificationOstrelEngineVerifyURLKey].toString());
}

void NvVellAccountSettingViewController::loginNeedVerifyCodeWithURL(const std::string& url) {
    showVerifyCodeAlert("请根据图片输入对应的验证码\n\n", url);
}

void NvVellAccountSettingViewController::showVerifyCodeAlert(const std::string& message, const std::string& url) {
    _waitingAlertView->dismiss();
    verifyImageLoader_ = VellOstrelVerifyCodeAlert::show(message, std::static_pointer_cast<AlertViewDelegate>(self()),
                                                         kVerifyAlertTag, kVerifyFieldTag,
                                                         KeyboardType::NumbersAndPunctuation, url)
                             .loader;
}

void NvVellAccountSettingViewController::loginCancelled() {
    pending_ = false;
    _waitingAlertView->dismiss();
}

void NvVellAccountSettingViewController::loginFailedWithWrongPassword() {
    pending_ = false;
    _waitingAlertView->dismiss();
    showAlertViewWithTitleMessage("验证失败", "Vell帐号或者密码不正确");
}

void NvVellAccountSettingViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    if (alert.tag() != kVerifyAlertTag) return;
    if (verifyImageLoader_) verifyImageLoader_->cancel();
    if (index == alert.cancelButtonIndex()) {
        pending_ = false;
        return;
    }
    auto field = std::dynamic_pointer_cast<TextField>(alert.viewWithTag(kVerifyFieldTag));
    if (field) field->resignFirstResponder();
    _verifyCode = field ? field->text() : std::string();
    startLogin(std::exchange(_verifyCode, std::string()));
}

void NvVellAccountSettingViewController::logoutAccountAction() {
    // Also takes the messenger number off the own card and removes both legacy keys and the
    // legacy password's keychain entry.
    VellOstrelUtil::sharedInstance().logout();
    _isLogin = false;
    closeScreen();
}
