// The login screen's login, verify code, engine results and closing.
#include <algorithm>
#include <cstdlib>

#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/UI/Sync/VellOstrelLoginViewControllerV2.h"
#include "Classes/UI/Sync/VellOstrelPasswordSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/Sync/VellOstrelVerifyCodeAlert.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;

namespace {

constexpr int kSyncPasswordUnset = 20005;
// Given to loginFailedReason when a login times out, so the user reads the same text as for an
// engine failure with this code.
constexpr int kNetworkFailure = 1;

int resultCode(const pf::Notification& n) { return int(n.userInfo[kNotificationOstrelEngineResultCodeKey].toInt()); }

}  // namespace

// Both ends are checked: "9999" is too small, "12345" passes, and a 13-character string is refused
// by length before it is parsed. Text without leading digits reads as 0 and fails.
bool VellOstrelLoginViewControllerV2::isValidVellAccount(const std::string& account) {
    if (pf::Text::utf16Length(account) > 12) return false;
    // Read as its leading integer, as the phone's strings do: "12ab" is 12.
    return std::strtoll(account.c_str(), nullptr, 10) >= 10000;
}

// Logs in with whichever form is visible. Every check comes before startWait, so refused input
// never raises the overlay or starts its timer. The verify-code alert also ends here, which sends
// the form's current contents through the same checks again.
void VellOstrelLoginViewControllerV2::loginButtonPressed() {
    auto& util = VellOstrelUtil::sharedInstance();
    if (isVellFormVisible()) {
        if (!isValidVellAccount(_vellLoginView->account())) {
            showLoginAlert(pf::Bundle::localizedString("nsLoginVellAccountWrongLength"));
            return;
        }
        // The wait starts before the request goes out, so that an answer arriving during the call
        // would find a wait to end instead of leaving the overlay up afterwards.
        startWait(Wait::Login);
        resignForms();
        // Takes the stored verify code and clears it in one step, so a code goes out with one
        // login only and is not sent again by a later press.
        const std::string code = std::exchange(_verifyCode, std::string());
        util.loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
            _vellLoginView->account(), _vellLoginView->password(), code, std::nullopt, false, std::nullopt);
        return;
    }
    auto& form = *_mobileLoginView;
    // Five characters are refused, six are enough.
    if (pf::Text::utf16Length(form.passwordString()) <= 5) {
        showLoginAlert(pf::Bundle::localizedString("nsMobilePasswordLengthWrong"));
        return;
    }
    if (!VellOstrelMobileLoginView::isAcceptableMobileNumber(form.mobileString(), form.areaCode())) {
        VellOstrelMobileLoginView::showMobileNumberWrongAlert();
        return;
    }
    // With no account to send, it leaves before the wait starts, so nothing has to be undone.
    const auto account = form.mobileAccount();
    if (!account) return;
    startWait(Wait::Login);
    resignForms();
    util.loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        *account, form.passwordString(), std::nullopt, std::nullopt, true, form.areaCode());
}

// ---- Waiting ----

void VellOstrelLoginViewControllerV2::startWait(Wait wait) {
    wait_ = wait;
    _loginWaitingView->show();
}

// Ends either kind of wait and does no harm when none is running. Dismissing also stops the timer,
// so waitTimedOut cannot follow an answer that has been handled.
void VellOstrelLoginViewControllerV2::endWait() {
    wait_ = Wait::None;
    _loginWaitingView->dismiss();
}

// Called by the overlay after it has taken itself down, so only wait_ is left to clear. A lost
// password query closes the screen without an error because the login itself had already
// succeeded.
void VellOstrelLoginViewControllerV2::waitTimedOut() {
    const Wait wait = std::exchange(wait_, Wait::None);
    // As the engine's failure notice of the request would.
    if (wait == Wait::PasswordQuery) closeScreen(true);
    else if (wait == Wait::Login) showLoginAlert(VellOstrelUtil::loginFailedReason(kNetworkFailure));
}

// ---- Engine results ----

void VellOstrelLoginViewControllerV2::observe(const char* name,
                                             void (VellOstrelLoginViewControllerV2::*handler)(const pf::Notification&)) {
    pf::NotificationCenter::defaultCenter().addObserver(self(), handler, name);
}

void VellOstrelLoginViewControllerV2::viewDidAppear(bool animated) {
    VellOstrelBaseViewController::viewDidAppear(animated);
    // Clears earlier registrations first, so that appearing again cannot leave a handler
    // registered twice and run it twice for one notification.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    observe(kNotificationOstrelEngineLoginSuccess, &VellOstrelLoginViewControllerV2::receievedLoginSuccessNotification);
    observe(kNotificationOstrelEngineLoginNeedOstrelPassword,
            &VellOstrelLoginViewControllerV2::receievedLoginNeedOstrelPasswordNotification);
    observe(kNotificationOstrelEngineLoginFailed, &VellOstrelLoginViewControllerV2::receievedLoginFailedNotification);
    observe(kNotificationOstrelEngineLoginNeedVerifyCode,
            &VellOstrelLoginViewControllerV2::receievedLoginNeedVerifyNotification);
    observe(kNotificationOstrelEngineLoginOstrelPasswordQuerySuccess,
            &VellOstrelLoginViewControllerV2::receievedLoginOstrelPasswordHasSetQuerySuccessNotification);
    observe(kNotificationOstrelEngineLoginOstrelPasswordQueryFailed,
            &VellOstrelLoginViewControllerV2::receievedLoginOstrelPasswordHasSetQueryFailedNotification);
}

void VellOstrelLoginViewControllerV2::viewWillDisappear(bool animated) {
    VellOstrelBaseViewController::viewWillDisappear(animated);
    resignForms();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void VellOstrelLoginViewControllerV2::receievedLoginSuccessNotification(const pf::Notification&) { handleLoginSuccess(); }

void VellOstrelLoginViewControllerV2::receievedLoginNeedOstrelPasswordNotification(const pf::Notification&) {
    handleLoginSuccess();
}

void VellOstrelLoginViewControllerV2::handleLoginSuccess() {
    // The order of the two conditions matters: with the mobile form visible the query is never
    // sent. When it returns true, the screen stays until one of the two query notifications or the
    // time-out; otherwise it closes at once.
    if (isVellFormVisible() && VellOstrelEngine::defaultOstrelEngine().queryOstrelPasswordHasSet()) {
        startWait(Wait::PasswordQuery);
    } else {
        endWait();
        closeScreen(true);
    }
    // Runs on both paths, whether the screen is still waiting or already closed.
    VellOstrelUtil::sharedInstance().bindLogonAccountToOwnCard();
}

void VellOstrelLoginViewControllerV2::receievedLoginFailedNotification(const pf::Notification& notification) {
    // The overlay covers the whole window, so it goes before the alert is shown.
    endWait();
    showLoginAlert(VellOstrelUtil::loginFailedReason(resultCode(notification)));
}

void VellOstrelLoginViewControllerV2::receievedLoginOstrelPasswordHasSetQuerySuccessNotification(
    const pf::Notification& notification) {
    endWait();
    // Fetched before closeScreen, because a controller that has been popped may no longer reach
    // its navigation controller, and the push below still needs it.
    auto nav = navigationController();
    if (resultCode(notification) != kSyncPasswordUnset || !nav) {
        closeScreen(true);
        return;
    }
    // The pop is not animated, so the user sees a single transition, the push. Pushing only when
    // closeScreen returns true keeps a second notification from stacking another password screen.
    if (closeScreen(false)) nav->pushViewControllerAnimated(std::make_shared<VellOstrelPasswordSettingViewController>(), true);
}

void VellOstrelLoginViewControllerV2::receievedLoginOstrelPasswordHasSetQueryFailedNotification(const pf::Notification&) {
    endWait();
    closeScreen(true);
}

// Pops to the controller just below this one, which also removes anything above it: with the stack
// A, this, B the result is A. It returns false when this is the root, has left the stack or was
// closed before.
bool VellOstrelLoginViewControllerV2::closeScreen(bool animated) {
    auto nav = navigationController();
    if (closed_ || !nav) return false;
    const auto& stack = nav->viewControllers();
    const auto it = std::find(stack.begin(), stack.end(), shared_from_this());
    if (it == stack.end() || it == stack.begin()) return false;
    // Set before the pop, so that a call made while the pop runs returns false and does not pop
    // again.
    closed_ = true;
    nav->popToViewControllerAnimated(*(it - 1), animated);
    return true;
}

// ---- Verify code ----

void VellOstrelLoginViewControllerV2::receievedLoginNeedVerifyNotification(const pf::Notification& notification) {
    // Typing the code may take a while, so the login's time-out must not keep running.
    // loginButtonPressed starts a new wait when the code is sent.
    endWait();
    showVerifyCodeAlert(notification.userInfo[kNotificationOstrelEngineVerifyURLKey].toString());
}

void VellOstrelLoginViewControllerV2::showVerifyCodeAlert(const std::string& url) {
    // The loader is kept so that the alert's answer can cancel an image still loading; a newer
    // alert replaces it.
    verifyImageLoader_ = VellOstrelVerifyCodeAlert::show(pf::Bundle::localizedString("nsLoginVerifyCodeMessage"),
                                                         std::static_pointer_cast<AlertViewDelegate>(self()),
                                                         kVerifyAlertTag, kVerifyFieldTag, KeyboardType::ASCIICapable, url)
                             .loader;
}

void VellOstrelLoginViewControllerV2::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    // The tag picks out the verify-code alert from others that report to this delegate. Cancel
    // sends nothing and leaves the form as it is.
    if (alert.tag() != kVerifyAlertTag || index == alert.cancelButtonIndex()) return;
    if (verifyImageLoader_) verifyImageLoader_->cancel();
    if (auto field = std::dynamic_pointer_cast<TextField>(alert.viewWithTag(kVerifyFieldTag))) {
        field->resignFirstResponder();
        // Stored before loginButtonPressed runs, since that is where the Vell login picks it up.
        _verifyCode = field->text();
    }
    loginButtonPressed();
}
