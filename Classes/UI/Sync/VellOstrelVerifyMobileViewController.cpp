#include "Classes/UI/Sync/VellOstrelVerifyMobileViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/UI/Sync/NvOstrelVerifyFirstResponderView.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/Timer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

constexpr int kNetworkFailure = 1;

int resultCode(const pf::Notification& n) { return int(n.userInfo[kNotificationOstrelEngineResultCodeKey].toInt()); }

}  // namespace

VellOstrelVerifyMobileViewController::~VellOstrelVerifyMobileViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    stopTimer();
    if (_loginWaitingView) _loginWaitingView->dismiss();
}

std::shared_ptr<VellOstrelVerifyMobileViewController>
VellOstrelVerifyMobileViewController::initWithMobileAccountWithPasswordWithAreaCodeWithType(const std::string& mobileAccount,
                                                                                           const std::string& password,
                                                                                           const std::string& areaCode,
                                                                                           int type) {
    return std::make_shared<VellOstrelVerifyMobileViewController>(mobileAccount, password, areaCode, type);
}

void VellOstrelVerifyMobileViewController::loadView() {
    VellOstrelBaseViewController::loadView();
    setTitle("手机校验");
    // The root becomes the view that reports background taps; what the base put in it moves along.
    auto old = view();
    auto root = std::make_shared<NvOstrelVerifyFirstResponderView>(old->frame());
    root->setBackgroundColor(old->backgroundColor());
    const auto moved = old->subviews();
    for (const auto& subview : moved) root->addSubview(subview);
    setView(root);

    _loginWaitingView = VellOstrelLoginWaitingView::create(Screen::mainScreen().bounds());
    _loginWaitingView->setTimeoutAction(pf::Action(self(), &VellOstrelVerifyMobileViewController::waitTimedOut));

    auto frame = std::make_shared<View>(Rect{13, 30, 300, 44});
    frame->setBackgroundColor(Color::whiteColor());
    frame->layer().setBorderColor(Color::grayColor());
    frame->layer().setBorderWidth(1.2);
    frame->layer().setCornerRadius(10);
    root->addSubview(frame);
    _codeVerifyTextField = std::make_shared<TextField>(Rect{19, 30, 288, 44});
    _codeVerifyTextField->setPlaceholder("请输入收到的4位短信验证码");
    _codeVerifyTextField->setBorderStyle(TextBorderStyle::None);
    _codeVerifyTextField->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    _codeVerifyTextField->setKeyboardType(KeyboardType::NumberPad);
    _codeVerifyTextField->setClearButtonMode(TextFieldViewMode::WhileEditing);
    _codeVerifyTextField->setBackgroundColor(Color::clearColor());
    root->addSubview(_codeVerifyTextField);

    _ensureButton = Button::buttonWithType(ButtonType::Custom);
    _ensureButton->setFrame(Rect{13, 106, 300, 44});
    _ensureButton->setTitleForState("确定", ControlState::Normal);
    _ensureButton->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(18));
    UIButtonStyle::installLoginStyle(*_ensureButton);
    _ensureButton->setTitleColorForState(Color::grayColor(), ControlState::Disabled);
    _ensureButton->setEnabled(false);
    _ensureButton->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelVerifyMobileViewController::verifyCodeButtonPressed), ControlEvent::TouchUpInside);
    root->addSubview(_ensureButton);

    _unreceieveMessageButton = Button::buttonWithType(ButtonType::Custom);
    _unreceieveMessageButton->setFrame(Rect{13, 160, 84, 16});
    _unreceieveMessageButton->setTitleForState("没收到短信 ?", ControlState::Normal);
    _unreceieveMessageButton->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(14));
    _unreceieveMessageButton->setTitleColorForState(Color::colorWithRGB255(64, 110, 160), ControlState::Normal);
    _unreceieveMessageButton->setTitleColorForState(Color::colorWithRGB255(200, 30, 30), ControlState::Highlighted);
    _unreceieveMessageButton->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelVerifyMobileViewController::unreceievedMessageButtonPressed),
        ControlEvent::TouchUpInside);
    root->addSubview(_unreceieveMessageButton);

    _resendMessageButton = Button::buttonWithType(ButtonType::Custom);
    _resendMessageButton->setFrame(Rect{13, 190, 300, 44});
    _resendMessageButton->setTitleForState("重新获取短信", ControlState::Normal);
    _resendMessageButton->setTitleColorForState(Color::colorWithRGB255(67, 67, 67), ControlState::Normal);
    _resendMessageButton->setTitleColorForState(Color::grayColor(), ControlState::Disabled);
    auto& pool = ObrImagePool::defaultPool();
    _resendMessageButton->setBackgroundImageForState(pool.IconImageForNameCache("me/white_nor.png", true), ControlState::Normal);
    _resendMessageButton->setBackgroundImageForState(pool.IconImageForNameCache("me/white_nor.png", true), ControlState::Disabled);
    _resendMessageButton->setBackgroundImageForState(pool.IconImageForNameCache("me/white_sel.png", true),
                                                     ControlState::Highlighted);
    _resendMessageButton->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelVerifyMobileViewController::resendButtonPressed), ControlEvent::TouchUpInside);
    _resendMessageButton->setHidden(true);
    root->addSubview(_resendMessageButton);
    _indicatorView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    _indicatorView->setHidesWhenStopped(true);
    _indicatorView->setCenter({30, 22});
    _indicatorView->startAnimating();
    _resendMessageButton->addSubview(_indicatorView);

    _resendTimeout = kResendSeconds;
    startTimer();
    refleshResendButtonState();
}

void VellOstrelVerifyMobileViewController::viewDidUnload() {
    VellOstrelBaseViewController::viewDidUnload();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    _codeVerifyTextField.reset();
    _ensureButton.reset();
    _loginWaitingView.reset();
}

// ---- Countdown ----

void VellOstrelVerifyMobileViewController::startTimer() {
    stopTimer();
    _timer = pf::Timer::scheduled(1.0, pf::Action(self(), &VellOstrelVerifyMobileViewController::timeout), {}, true);
}

void VellOstrelVerifyMobileViewController::stopTimer() {
    if (_timer) _timer->invalidate();
    _timer.reset();
}

void VellOstrelVerifyMobileViewController::timeout() {
    --_resendTimeout;
    refleshResendButtonState();
}

void VellOstrelVerifyMobileViewController::refleshResendButtonState() {
    if (_resendTimeout >= 1) {
        _resendMessageButton->setEnabled(false);
        _resendMessageButton->setTitleForState(pf::stringWithFormat("%d秒后可重新获取", _resendTimeout), ControlState::Normal);
        _indicatorView->startAnimating();
        return;
    }
    stopTimer();
    _resendMessageButton->setTitleForState("重新获取短信验证码", ControlState::Normal);
    _resendMessageButton->setEnabled(true);
    _indicatorView->stopAnimating();
}

void VellOstrelVerifyMobileViewController::unreceievedMessageButtonPressed() {
    _resendMessageButton->setHidden(false);
    dismissKeyboard();
}

void VellOstrelVerifyMobileViewController::resendButtonPressed() {
    _resendTimeout = kResendSeconds;
    startTimer();
    refleshResendButtonState();
    resendPending_ = true;
    VellOstrelEngine::defaultOstrelEngine().registerMobileAccountWithPhoneNumberWithPassword(_mobileAccount, _password);
}

// ---- Code entry ----

void VellOstrelVerifyMobileViewController::codeVerifyTextFieldChanged(const pf::Notification& notification) {
    if (notification.object.object<TextField>() != _codeVerifyTextField) return;
    if (pf::Text::utf16Length(_codeVerifyTextField->text()) > kCodeLength)
        _codeVerifyTextField->setText(pf::Text::utf16Substring(_codeVerifyTextField->text(), 0, kCodeLength));
    _ensureButton->setEnabled(_codeVerifyTextField->hasText());
}

void VellOstrelVerifyMobileViewController::verifyCodeButtonPressed() {
    const std::string code = _codeVerifyTextField->text();
    if (code.empty()) {
        showLoginAlert(pf::Bundle::localizedString("nsMobileVerifyCodeFormatWrong"));
        return;
    }
    _loginWaitingView->setAlertText("校验中...");
    wait_ = Wait::Verify;
    _loginWaitingView->show();
    dismissKeyboard();
    VellOstrelEngine::defaultOstrelEngine().verifyMobileAccountWithPhoneNumberWithVerifyCode(_mobileAccount, code);
}

void VellOstrelVerifyMobileViewController::firstViewTouched(const pf::Notification&) { dismissKeyboard(); }

void VellOstrelVerifyMobileViewController::dismissKeyboard() {
    if (_codeVerifyTextField) _codeVerifyTextField->resignFirstResponder();
}

void VellOstrelVerifyMobileViewController::clearCode() {
    _codeVerifyTextField->setText("");
    _ensureButton->setEnabled(false);
}

// ---- Engine results ----

void VellOstrelVerifyMobileViewController::viewWillAppear(bool animated) {
    VellOstrelBaseViewController::viewWillAppear(animated);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this);
    auto me = self();
    center.addObserver(me, &VellOstrelVerifyMobileViewController::verifyMobileAccountSuccess,
                       kNotificationOstrelEngineVerifyMobileAccountSuccess);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::verifyMobileAccountFailed,
                       kNotificationOstrelEngineVerifyMobileAccountFailed);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::loginSuccess, kNotificationOstrelEngineLoginSuccess);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::loginFailed, kNotificationOstrelEngineLoginFailed);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::resendFailed,
                       kNotificationOstrelEngineRegisterMobileAccountFailed);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::resendSucceeded,
                       kNotificationOstrelEngineRegisterMobileAccountSuccess);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::codeVerifyTextFieldChanged,
                       TextField::kTextDidChangeNotification);
    center.addObserver(me, &VellOstrelVerifyMobileViewController::firstViewTouched,
                       NvOstrelVerifyFirstResponderView::kTouchedNotification);
}

void VellOstrelVerifyMobileViewController::viewWillDisappear(bool animated) {
    VellOstrelBaseViewController::viewWillDisappear(animated);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// A verification answer that comes after the wait timed out is not acted on: the screen has
// already told the user it failed and cleared the code.
void VellOstrelVerifyMobileViewController::verifyMobileAccountSuccess(const pf::Notification&) {
    if (wait_ != Wait::Verify) return;
    _loginWaitingView->setAlertText(_type == 2 ? "重置中..." : "创建中...");
    wait_ = Wait::Login;
    _loginWaitingView->show();
    VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        _mobileAccount, _password, std::nullopt, std::nullopt, true, _areaCode);
}

void VellOstrelVerifyMobileViewController::verifyMobileAccountFailed(const pf::Notification& notification) {
    if (wait_ != Wait::Verify) return;
    wait_ = Wait::None;
    _loginWaitingView->dismiss();
    showLoginAlert(VellOstrelUtil::loginFailedReason(resultCode(notification)));
    clearCode();
}

void VellOstrelVerifyMobileViewController::loginSuccess(const pf::Notification&) {
    wait_ = Wait::None;
    _loginWaitingView->dismiss();
    if (!popToSyncSettingOrBackupScreen()) return;
    auto alert = std::make_shared<AlertView>(pf::Bundle::localizedString("提示"),
                                             _type == 2 ? "密码重置成功,请牢记" : "成功创建手机帐号",
                                             std::weak_ptr<AlertViewDelegate>(), "确定", std::vector<std::string>{});
    alert->show();
}

void VellOstrelVerifyMobileViewController::loginFailed(const pf::Notification& notification) {
    wait_ = Wait::None;
    _loginWaitingView->dismiss();
    showLoginAlert(VellOstrelUtil::loginFailedReason(resultCode(notification)));
}

void VellOstrelVerifyMobileViewController::resendFailed(const pf::Notification& notification) {
    if (!std::exchange(resendPending_, false)) return;
    showLoginAlert(VellOstrelUtil::loginFailedReason(resultCode(notification)));
}

void VellOstrelVerifyMobileViewController::resendSucceeded(const pf::Notification&) { resendPending_ = false; }

void VellOstrelVerifyMobileViewController::waitTimedOut() {
    const Wait wait = std::exchange(wait_, Wait::None);
    showLoginAlert(VellOstrelUtil::loginFailedReason(kNetworkFailure));
    if (wait == Wait::Verify) clearCode();
}
