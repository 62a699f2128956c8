/*
 * Checks a new password typed twice and sends it with the mobile number to the engine for
 * registration. The form view built in loadView holds both texts, and its button leads to
 * nextStepButtonPressed, which shows the waiting view and starts the request. The answer comes
 * back as one of two notifications, and either handler first dismisses the waiting view. Success
 * pushes the verification screen, while failure and a timeout both end in an alert whose text is
 * chosen by a result code.
 */
#include "Classes/UI/Sync/VellOstrelMobilePasswordSettingViewController.h"

#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/Sync/VellOstrelVerifyMobileViewController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

namespace {

// Passed to loginFailedReason when the wait times out, as no notification has then supplied a
// result code.
constexpr int kNetworkFailure = 1;

}  // namespace

// The waiting view exists only once loadView has run, hence the test before dismissing it.
VellOstrelMobilePasswordSettingViewController::~VellOstrelMobilePasswordSettingViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (_loginWaitingView) _loginWaitingView->dismiss();
}

std::shared_ptr<VellOstrelMobilePasswordSettingViewController>
VellOstrelMobilePasswordSettingViewController::initWithMobileLoginViewTypeWithMobileAccountWithAreaCode(
    int type, const std::string& mobileAccount, const std::string& areaCode) {
    return std::make_shared<VellOstrelMobilePasswordSettingViewController>(type, mobileAccount, areaCode);
}

void VellOstrelMobilePasswordSettingViewController::loadView() {
    VellOstrelBaseViewController::loadView();
    setTitle(pf::Bundle::localizedString("nsPasswordSettingTitle"));
    _passwordSettingView = VellOstrelMobilePasswordSettingView::initWithFrameWithViewType({0, 0, 320, 416}, _type);
    // The form view has to exist before this line, because it owns the button that the action is
    // attached to.
    _passwordSettingView->nextStepButton()->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelMobilePasswordSettingViewController::nextStepButtonPressed),
        pf::ui::ControlEvent::TouchUpInside);
    view()->addSubview(_passwordSettingView);
    _loginWaitingView = VellOstrelLoginWaitingView::create(pf::ui::Screen::mainScreen().bounds());
    _loginWaitingView->setTimeoutAction(pf::Action(self(), &VellOstrelMobilePasswordSettingViewController::waitTimedOut));
}

void VellOstrelMobilePasswordSettingViewController::viewWillAppear(bool animated) {
    VellOstrelBaseViewController::viewWillAppear(animated);
    auto& center = pf::NotificationCenter::defaultCenter();
    // Removing first keeps a second appearance without a disappearance between from registering
    // the handlers twice, which would push two screens for one success.
    center.removeObserver(this);
    center.addObserver(self(), &VellOstrelMobilePasswordSettingViewController::registerMobileAccountSuccess,
                       kNotificationOstrelEngineRegisterMobileAccountSuccess);
    center.addObserver(self(), &VellOstrelMobilePasswordSettingViewController::registerMobileAccountFailed,
                       kNotificationOstrelEngineRegisterMobileAccountFailed);
}

void VellOstrelMobilePasswordSettingViewController::viewDidDisappear(bool animated) {
    VellOstrelBaseViewController::viewDidDisappear(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void VellOstrelMobilePasswordSettingViewController::nextStepButtonPressed() {
    const std::string& password = _passwordSettingView->password();
    const std::string& ensure = _passwordSettingView->ensurePassword();
    // Lengths are counted in UTF-16 units, so a Chinese character counts as one and not as its
    // three UTF-8 bytes. Five units, as in "12345", are refused and six are accepted.
    if (pf::Text::utf16Length(password) <= 5 || pf::Text::utf16Length(ensure) <= 5) {
        showLoginAlert(pf::Bundle::localizedString("nsMobilePasswordLengthWrong"));
        return;
    }
    if (password != ensure) {
        showLoginAlert(pf::Bundle::localizedString("nsMobilePasswordSettingNotEqualLength"));
        return;
    }
    _loginWaitingView->setAlertText("注册中...");
    // Shown before the request goes out, so that an answer delivered during the call would still
    // find the view to dismiss.
    _loginWaitingView->show();
    VellOstrelEngine::defaultOstrelEngine().registerMobileAccountWithPhoneNumberWithPassword(_mobileAccount, password);
}

void VellOstrelMobilePasswordSettingViewController::registerMobileAccountSuccess(const pf::Notification&) {
    _loginWaitingView->dismiss();
    auto nav = navigationController();
    // Without a navigation controller there is nowhere to push the next screen, so the success
    // ends with the dismissed wait.
    if (!nav) return;
    nav->pushViewControllerAnimated(VellOstrelVerifyMobileViewController::initWithMobileAccountWithPasswordWithAreaCodeWithType(
                                        _mobileAccount, _passwordSettingView->password(), _areaCode, _type),
                                    true);
}

void VellOstrelMobilePasswordSettingViewController::registerMobileAccountFailed(const pf::Notification& notification) {
    _loginWaitingView->dismiss();
    showLoginAlert(VellOstrelUtil::loginFailedReason(
        int(notification.userInfo[kNotificationOstrelEngineResultCodeKey].toInt())));
}

void VellOstrelMobilePasswordSettingViewController::waitTimedOut() {
    showLoginAlert(VellOstrelUtil::loginFailedReason(kNetworkFailure));
}
