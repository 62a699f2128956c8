/*
 * Runs the code entry screen. A one-second timer counts down to the moment a new code may be asked
 * for, and the main button comes on when the field holds a code of full length. Resending and
 * checking a registration code raise the shared overlay, tag it and hand a callback to the
 * protocol engine; a callback that gets an error just returns, and the overlay's own timer then
 * ends the wait in timeOut. A good check posts a notification, and the login success that follows
 * pushes the name screen. The number, the mode and the time since the last request must be set
 * before the view loads.
 */
#include "Classes/UI/Register/RegisterSecondViewController.h"

#include "Classes/Kernel/Dialup/DeviceUnity.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/UI/Register/RegisterFirstViewController.h"
#include "Classes/UI/Register/RegisterThirdViewController.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/Text.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Font;
using pf::gfx::Rect;

namespace {

constexpr const char* kTimeoutTip = "网络超时，发送注册码失败，请稍后再试...";

// The overlay is a single shared object: a new request overwrites the label, tag and timer of the
// one before, and timeOut tells requests apart by the tag set last.
SMSCircularProgressView& progress() { return SMSCircularProgressView::sharedInstance(); }

}  // namespace

// Registrations are dropped by this object's address, so that has to happen before the memory can
// belong to another object. The timer is still null if the view never loaded.
RegisterSecondViewController::~RegisterSecondViewController() {
    if (reSendTimer_) reSendTimer_->invalidate();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    ZrEngine::GetInstance().removeFunctionWithObject(this);
    ZrProtocolEngine::GetInstance().removeCallbackWithRespTarget(this);
}

void RegisterSecondViewController::viewDidLoad() {
    NvViewControllerWithSmsUpActive::viewDidLoad();
    setTitle(checkIsChangePhoneNumberState() ? "手机号验证(2/2)" : "通讯录注册(2/2)");
    // Despite its name, lastReqLeftTime_ is used as the seconds already gone since the last
    // request: 12.4 gives 60 - 12.4 = 47.6, cut to 47. With 0 the full 60 seconds run. A value of
    // 60 or more starts at 0 or below, and the first tick then ends the countdown.
    reSendTime_ = lastReqLeftTime_ == 0 ? kCountdownSeconds : static_cast<int>(kCountdownSeconds - lastReqLeftTime_);
    timeElapse_ = reSendTime_;
    // Started before the form exists, which works because the first tick is due a second later,
    // when buildForm has made the label and button that TimerPlus uses.
    reSendTimer_ = pf::Timer::scheduled(1.0, pf::Action(self(), &RegisterSecondViewController::TimerPlus), {}, true);
    buildForm();
    setBackBarButtonItem("上一步");
    pf::NotificationCenter::defaultCenter().addObserver(self(), &RegisterSecondViewController::ActionLoginSuccess,
                                                        kLoginSuccess);
    if (isChangeNumber_)
        setTitleBarButtonItem(false, "完成", pf::Action(self(), &RegisterSecondViewController::doneButtonClicked));
}

// Lays the form out in fixed frames for a width of 320 points (10 + 300 + 10). mobileString_ and
// isChangeNumber_ are read here once, so calling their setters later does not alter the texts or
// the choice of buttons. Views that other methods change are kept in members; the rest are locals
// handed to their superview.
void RegisterSecondViewController::buildForm() {
    view()->setBackgroundColor(Color::colorWithRGB255(223, 230, 234));
    auto sent = std::make_shared<Label>(Rect{10, 10, 300, 20});
    sent->setFont(Font::systemFontOfSize(14));
    // Dark on this light background; white would not read.
    sent->setTextColor(Color::darkGrayColor());
    sent->setShadowColor(Color::whiteColor());
    sent->setShadowOffset({0, 1});
    sent->setBackgroundColor(Color::clearColor());
    sent->setText(convertWordingByState("注册码短信已经发送至：") + mobileString_);
    view()->addSubview(sent);

    auto panel = std::make_shared<View>(Rect{10, 38, 300, 45});
    panel->setBackgroundColor(Color::whiteColor());
    panel->layer().setBorderColor(Color::grayColor());
    panel->layer().setBorderWidth(1);
    panel->layer().setCornerRadius(8);
    view()->addSubview(panel);
    auto caption = std::make_shared<Label>(Rect{10, 0, 70, 45});
    caption->setText(convertWordingByState("注册码"));
    caption->setFont(Font::systemFontOfSize(15));
    caption->setTextColor(Color::colorWithRGB255(120, 120, 120));
    caption->setBackgroundColor(Color::clearColor());
    panel->addSubview(caption);
    codeTextField_ = std::make_shared<TextField>(Rect{80, 7, 210, 31});
    codeTextField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    codeTextField_->setKeyboardType(KeyboardType::NumberPad);
    codeTextField_->setBorderStyle(TextBorderStyle::Bezel);
    codeTextField_->setPlaceholder(convertWordingByState("请填写4位注册码"));
    codeTextField_->setDelegate(std::static_pointer_cast<TextFieldDelegate>(self()));
    codeTextField_->addTargetActionForControlEvents(pf::Action(self(), &RegisterSecondViewController::ActionListen),
                                                    ControlEvent::EditingChanged);
    panel->addSubview(codeTextField_);

    auto noSms = std::make_shared<Label>(Rect{10, 92, 200, 24});
    noSms->setText("未收到短信？    秒后可");
    auto noSmsFont = Font::systemFontOfSize(14);
    noSms->setFont(noSmsFont);
    noSms->setTextColor(Color::darkGrayColor());
    noSms->setBackgroundColor(Color::clearColor());
    view()->addSubview(noSms);
    // The seconds sit in the blanks of the line, and shrink rather than run over its words.
    const double gapStart = 10 + noSmsFont->widthOfString("未收到短信？");
    // As wide as the four blanks in the line and in the same font, so the number stays inside the
    // gap. A change to the wording or font of noSms must be made in the width measurements too.
    timeTipLabel_ = std::make_shared<Label>(Rect{gapStart, 92, noSmsFont->widthOfString("    "), 24});
    timeTipLabel_->setFont(Font::fontWithNameSize("Arial", 15));
    timeTipLabel_->setAdjustsFontSizeToFitWidth(true);
    timeTipLabel_->setMinimumFontSize(8);
    timeTipLabel_->setTextColor(Color::blackColor());
    timeTipLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    timeTipLabel_->setBackgroundColor(Color::clearColor());
    timeTipLabel_->setText(pf::stringWithFormat("%d", timeElapse_));
    view()->addSubview(timeTipLabel_);
    reSendBtn_ = Button::buttonWithType(ButtonType::Custom);
    reSendBtn_->setFrame(Rect{168, 90, 70, 28});
    reSendBtn_->setTitleForState("重新获取", ControlState::Normal);
    reSendBtn_->titleLabel()->setFont(Font::boldSystemFontOfSize(14));
    reSendBtn_->setTitleColorForState(Color::grayColor(), ControlState::Normal);
    reSendBtn_->setEnabled(false);
    reSendBtn_->addTargetActionForControlEvents(pf::Action(self(), &RegisterSecondViewController::reSendActivate),
                                                ControlEvent::TouchUpInside);
    view()->addSubview(reSendBtn_);
    // The underline of the resend button, in the button's own coordinates (6 + 58 = 64 of its 70
    // points). It is only created here: TimerPlus adds it when resending becomes possible and
    // startCountdown takes it off again.
    lineView_ = std::make_shared<View>(Rect{6, 22, 58, 1});
    lineView_->setBackgroundColor(Color::blueColor());

    verCodeBtn_ = Button::buttonWithType(ButtonType::Custom);
    verCodeBtn_->setFrame(Rect{10, 128, 300, 44});
    verCodeBtn_->setTitleForState(isChangeNumber_ ? "验证" : "下一步", ControlState::Normal);
    verCodeBtn_->titleLabel()->setFont(Font::systemFontOfSize(16));
    UIButtonStyle::installLoginStyle(*verCodeBtn_);
    // Off until ActionListen sees a code of full length.
    verCodeBtn_->setEnabled(false);
    verCodeBtn_->addTargetActionForControlEvents(
        pf::Action(self(), &RegisterSecondViewController::sendCheckActivateBuffer), ControlEvent::TouchUpInside);
    view()->addSubview(verCodeBtn_);

    // All three conditions must hold; otherwise upSMSActiveButton_ stays null, so its users have
    // to test it.
    if (DeviceUnity::isIPhone() && pf::Device::compareVersions(pf::Device::systemVersion(), "4.0") >= 0 &&
        !isChangeNumber_) {
        auto other = std::make_shared<Label>(Rect{40, 184, 150, 20});
        other->setText("或者采用更方便快捷的");
        other->setFont(Font::systemFontOfSize(14));
        other->setTextColor(Color::colorWithRGB255(90, 90, 90));
        other->setBackgroundColor(Color::clearColor());
        view()->addSubview(other);
        upSMSActiveButton_ = Button::buttonWithType(ButtonType::Custom);
        upSMSActiveButton_->setFrame(Rect{186, 180, 80, 28});
        upSMSActiveButton_->setTitleForState(convertWordingByState("短信注册"), ControlState::Normal);
        upSMSActiveButton_->titleLabel()->setFont(Font::boldSystemFontOfSize(14));
        upSMSActiveButton_->setTitleColorForState(Color::colorWithRGB255(40, 100, 200), ControlState::Normal);
        // The click handler is a member of the base class, so the target is cast to that type to
        // match the method pointer.
        upSMSActiveButton_->addTargetActionForControlEvents(
            pf::Action(std::static_pointer_cast<NvViewControllerWithSmsUpActive>(self()),
                       &NvViewControllerWithSmsUpActive::upSMSActiveButtonClick),
            ControlEvent::TouchUpInside);
        view()->addSubview(upSMSActiveButton_);
    }
    codeTextField_->becomeFirstResponder();
}

// ---- Countdown ----

void RegisterSecondViewController::TimerPlus() {
    --timeElapse_;
    timeTipLabel_->setText(pf::stringWithFormat("%d", timeElapse_));
    if (timeElapse_ > 0) return;
    reSendBtn_->setEnabled(true);
    reSendBtn_->addSubview(lineView_);
    reSendBtn_->setTitleColorForState(Color::blueColor(), ControlState::Normal);
    reSendTimer_->invalidate();
}

// Puts the resend button back to its waiting look and starts a full countdown. Call it only when
// no countdown is running: the old timer is overwritten without being invalidated, so a live one
// would go on calling TimerPlus and could no longer be stopped through reSendTimer_.
void RegisterSecondViewController::startCountdown() {
    reSendBtn_->setEnabled(false);
    lineView_->removeFromSuperview();
    reSendBtn_->setTitleColorForState(Color::grayColor(), ControlState::Normal);
    reSendTime_ = timeElapse_ = kCountdownSeconds;
    timeTipLabel_->setText(pf::stringWithFormat("%d", timeElapse_));
    reSendTimer_ = pf::Timer::scheduled(1.0, pf::Action(self(), &RegisterSecondViewController::TimerPlus), {}, true);
    auto& defaults = pf::UserDefaults::standard();
    // The time is kept under a key that the first step declares, and as wall time, so it still has
    // a meaning after this screen is gone.
    defaults.set(RegisterFirstViewController::kLastActiveCodeTimeKey, pf::Clock::wallTime());
    defaults.synchronize();
}

// ---- Code entry ----

void RegisterSecondViewController::ActionListen() {
    verCodeBtn_->setEnabled(static_cast<int64_t>(pf::Text::utf16Length(codeTextField_->text())) == kCodeLength);
}

bool RegisterSecondViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    TextField& field, pf::gfx::Range range, const std::string& replacement) {
    // The replaced range goes away, so a selected digit can be typed over at full length.
    const auto length = static_cast<int64_t>(pf::Text::utf16Length(field.text()));
    // With 4 digits and one selected, typing a digit gives 4 - 1 + 1 = 4 and is allowed. Pasting 2
    // characters after 3 gives 3 - 0 + 2 = 5, and the whole paste is refused, not shortened.
    const auto added = static_cast<int64_t>(pf::Text::utf16Length(replacement));
    return length - range.length + added <= kCodeLength;
}

// Shows a plain notice. It has no delegate, so its button never reaches
// alertViewClickedButtonAtIndex.
void RegisterSecondViewController::alert(const std::string& title, const std::string& message) {
    auto a = std::make_shared<AlertView>(title, message, std::weak_ptr<AlertViewDelegate>(), "确定",
                                         std::vector<std::string>{});
    a->show();
}

// ---- Asking again ----

void RegisterSecondViewController::reSendActivate() {
    auto& overlay = progress();
    overlay.setLabelString(convertWordingByState("注册码正在发送中..."));
    overlay.setTag(kResendTag);
    overlay.setTimeOutTip(convertWordingByState(kTimeoutTip));
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(self(), &RegisterSecondViewController::timeOut),
                                                                kResendTimeout, true);
    // From the button the countdown has ended, so a new one starts. A retry after the 30-second
    // time-out usually finds about 30 of the 60 seconds left; the request goes out again and the
    // running countdown is kept, so there are never two timers.
    if (!countdownRunning()) startCountdown();
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetSmsActiveCode", pf::Value(mobileString_),
        pf::Callback(self(), &RegisterSecondViewController::didGetSmsActiveCodeRetWithError));
}

void RegisterSecondViewController::didGetSmsActiveCodeRetWithError(const pf::Value& reply, const pf::Error* error) {
    // The engine gives up about when the overlay does; its time-out alert offers the retry.
    if (error) return;
    progress().dismissViewAnimate(true);
    if (reply["retcode"].toInt() != 0) alert("提示", convertWordingByState("获取注册码失败"));
}

// ---- Checking ----

void RegisterSecondViewController::showCheckOverlay() {
    auto& overlay = progress();
    overlay.setLabelString(convertWordingByState("正在注册..."));
    overlay.setTag(kCheckTag);
    overlay.setTimeOutTip(convertWordingByState(kTimeoutTip));
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(self(), &RegisterSecondViewController::timeOut),
                                                                kCheckTimeout, true);
}

void RegisterSecondViewController::sendCheckActivateBuffer() {
    const std::string code = codeTextField_->text();
    // Number-change mode takes another command and shows no overlay from here; its outcome comes
    // as a push to the base class.
    if (isChangeNumber_) {
        setIsSMSUpChangePhoneNumber(false);
        reqCheckSmsVerifyCodeToMobile(code, mobileString_);
        return;
    }
    showCheckOverlay();
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSCheckSmsActiveCode", pf::Dict{{"code", code}, {"mobile", mobileString_}},
        pf::Callback(self(), &RegisterSecondViewController::didCheckSmsActiveCodeRetWithError));
}

// An error leaves the overlay up, so the user gets the time-out alert with its retry. A non-zero
// retcode shows the server's own description and keeps the typed code for correction. On success
// the wait goes on under a new overlay, now for the login.
void RegisterSecondViewController::didCheckSmsActiveCodeRetWithError(const pf::Value& reply, const pf::Error* error) {
    if (error) return;
    auto& overlay = progress();
    overlay.dismissViewAnimate(false);
    if (reply["retcode"].toInt() != 0) {
        alert("验证失败", convertWordingByState(reply["desc"].toString()));
        return;
    }
    overlay.setLabelString(checkIsChangePhoneNumberState() ? "验证中..." : "登录中...");
    overlay.setTag(kLoginTag);
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(pf::Action(self(), &RegisterSecondViewController::timeOut),
                                                                kLoginTimeout, true);
    // Setting the tip after the timer is armed is early enough, because timeOut reads it only when
    // the time runs out.
    overlay.setTimeOutTip(convertWordingByState("网络超时，注册失败，请稍后再试"));
    // The flag is cleared and the login overlay is up before the notification goes out, so
    // observers find the flag already false, and ActionLoginSuccess has the right overlay to
    // dismiss however soon it is called.
    ZrApplicationState::GetInstance().setBHasLoginOnce(false);
    pf::NotificationCenter::defaultCenter().postNotification(kActivationBind);
}

void RegisterSecondViewController::ActionLoginSuccess(const pf::Notification&) {
    // While the SMS-up way is active, this login success is not used to open the name step. The
    // flag is cleared and the observer stays, so a later login success would go on below.
    if (isSMSUpActive()) {
        setIsSMSUpActive(false);
        return;
    }
    progress().dismissViewAnimate(true);
    auto third = std::make_shared<RegisterThirdViewController>();
    third->setDelegate(delegate_);
    third->setMobileString(mobileString_);
    // The code has been accepted by now, so the name step offers no way back to this screen.
    third->navigationItem()->setHidesBackButton(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(third, true);
    // Without this, another login while this screen is still on the navigation stack would push a
    // second name step.
    pf::NotificationCenter::defaultCenter().removeObserver(this, kLoginSuccess);
}

// ---- Number change ----

void RegisterSecondViewController::reqCheckSmsVerifyCodeToMobile(const std::string& code, const std::string& mobile) {
    auto& engine = ZrProtocolEngine::GetInstance();
    engine.sendReqCmdWithArgWithCallbackWithTarget("CMD_CSCheckSmsVerifyCode",
                                                   pf::Dict{{"mobileNo", mobile}, {"smsCode", code}}, {});
    engine.registerCallbackWithPushRespCMDWithSelectorWithTarget(
        "CMD_SCChangeMainAccountRet",
        pf::Callback(std::static_pointer_cast<NvViewControllerWithSmsUpActive>(self()),
                     &NvViewControllerWithSmsUpActive::changeAccountRetWithError));
}

// Sends the same command as a registration check but with its own reply handler, which finishes
// through the delegate and does not open the name step.
void RegisterSecondViewController::doneButtonClicked() {
    showCheckOverlay();
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSCheckSmsActiveCode", pf::Dict{{"code", codeTextField_->text()}, {"mobile", mobileString_}},
        pf::Callback(self(), &RegisterSecondViewController::checkSMSActiveCodeForChangeNumberWithError));
}

void RegisterSecondViewController::checkSMSActiveCodeForChangeNumberWithError(const pf::Value& reply,
                                                                             const pf::Error* error) {
    if (error) return;
    progress().dismissViewAnimate(false);
    if (reply["retcode"].toInt() != 0) {
        alert("验证失败", convertWordingByState("你输入的注册码有误，请重新输入!"));
        return;
    }
    ZrApplicationState::GetInstance().setBHasLoginOnce(false);
    pf::NotificationCenter::defaultCenter().postNotification(kActivationBind);
    // The delegate is held weakly; if it is gone, nothing more happens here.
    if (auto d = delegate_.lock()) d->registerFinished();
}

// ---- Time-outs ----

void RegisterSecondViewController::timeOut() {
    auto& overlay = progress();
    const auto tip = overlay.timeOutTip();
    const std::string message = tip && !tip->empty() ? *tip : convertWordingByState("网络超时，发送注册码失败，请稍后再试！");
    const int running = overlay.tag();
    overlay.dismissViewAnimate(true);
    int tag = kLoginAlertTag;
    std::vector<std::string> others;
    if (running == kResendTag) tag = kResendAlertTag;
    else if (running == kCheckTag) tag = kCheckAlertTag;
    // Tag 328 gives alert 425 and tag 214 gives alert 311, both with a retry button. The login
    // tag, or one not known here, gives alert 205 with the cancel button alone.
    if (tag != kLoginAlertTag) others.push_back("重试");
    auto a = std::make_shared<AlertView>("提示", message, std::static_pointer_cast<AlertViewDelegate>(self()),
                                         convertWordingByState("稍后注册"), others);
    a->setTag(tag);
    a->show();
}

void RegisterSecondViewController::alertViewClickedButtonAtIndex(AlertView& alert, int index) {
    const int tag = alert.tag();
    // The SMS-up confirmation belongs to the base class; only the overlay text is set here, before
    // the base class acts on the click.
    if (tag == kTagSMSUpConfirm) {
        if (index == alert.firstOtherButtonIndex())
            progress().setLabelString(std::string("正在获取信息..."));
        NvViewControllerWithSmsUpActive::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (tag != kResendAlertTag && tag != kCheckAlertTag) return;
    // Index 0 is "稍后注册" and leaves the registration; index 1 is "重试" and repeats the request that
    // timed out. The login alert was turned away above, so its button only closes it.
    if (index == 0) {
        dismissModalViewControllerAnimated(true);
    } else if (index == 1) {
        if (tag == kResendAlertTag) reSendActivate();
        else sendCheckActivateBuffer();
    }
}

void RegisterSecondViewController::smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController*, int result) {
    // Any result but 1 clears the flag; left set, it would make ActionLoginSuccess swallow the
    // next login success.
    if (result != 1) {
        setIsSMSUpActive(false);
        return;
    }
    auto& overlay = progress();
    overlay.setLabelString(convertWordingByState("正在注册..."));
    // This wait ends in the base class's handler, not in timeOut, so no tag is needed to pick an
    // alert.
    overlay.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(std::static_pointer_cast<NvViewControllerWithSmsUpActive>(self()),
                   &NvViewControllerWithSmsUpActive::reqLongActivateTimeout),
        kSmsUpWait, true);
}
