/*
 * Drives the SMS activation run through notifications, the shared progress view and the message
 * composer, with one handler passing to the next. A confirmed alert requests the code, the code
 * reply opens the composer, a sent message starts the second wait, and the activation notice
 * pushes the name step. The number change goes through protocol engine callbacks instead and ends
 * by dismissing the screen or showing a refusal. Independently, the banner check runs on each
 * appearance when enabled and slides a strip in or out at the bottom.
 */
#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrApplicationState.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Contacts/BusinessCardViewController.h"
#include "Classes/UI/Register/RegisterThirdViewController.h"
#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"
#include "Classes/UI/UIBase/Widget/NvNotifyCompleteInfoView.h"
#include "Classes/UI/UIBase/Widget/SMSCircularProgressView.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

namespace {

constexpr const char* kCodeNotice = "kLongActivateCode";
constexpr const char* kActivatedNotice = "kLongActivateSucc";
constexpr const char* kKeyErrorNotice = "kMessageList_KeyError";

constexpr const char* kConfirmMessage = "短信注册需要发送一条普通短信";
constexpr const char* kNoCodeMessage = "获取信息失败，请检查网络设置后重试";
constexpr const char* kActivateTimeoutMessage =
    "短信注册超时，请检查是否由以下两个原因造成：\n1.由于手机欠费等原因导致注册短信发送失败\n2.没有可用Wi-Fi或移动网络\n请检查后重试";
constexpr const char* kChangeRefusedTitle = "验证失败";
constexpr const char* kChangeRefusedSMSUp = "验证失败，可能是由于你手机欠费等原因引起";
constexpr const char* kChangeRefusedCode = "你输入的注册码有误，请重新输入!";

// An empty delegate makes the alert purely informative; the alert is returned so that a caller can
// still adjust its label.
std::shared_ptr<pf::ui::AlertView> showAlert(const std::string& title, const std::string& message,
                                             std::weak_ptr<pf::ui::AlertViewDelegate> delegate,
                                             const std::string& cancel, std::vector<std::string> others, int tag) {
    auto alert = std::make_shared<pf::ui::AlertView>(title, message, std::move(delegate), cancel, std::move(others));
    alert->setTag(tag);
    alert->show();
    return alert;
}

std::string stringValue(const pf::Dict& dict, const char* key) { return dict[key].toString(); }

}  // namespace

// Both registrations are keyed by this object, so one call each clears whatever stage the run had
// reached.
NvViewControllerWithSmsUpActive::~NvViewControllerWithSmsUpActive() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    ZrProtocolEngine::GetInstance().removeCallbackWithRespTarget(this);
}

std::shared_ptr<NvViewControllerWithSmsUpActive> NvViewControllerWithSmsUpActive::self() {
    return sharedAs<NvViewControllerWithSmsUpActive>();
}

void NvViewControllerWithSmsUpActive::viewDidAppear(bool animated) {
    NvCommonController::viewDidAppear(animated);
    if (isCheckCompleteHeadImage_) checkShowCompleteHeadImageTip();
}

// ---- wording ----

bool NvViewControllerWithSmsUpActive::checkIsChangePhoneNumberState() const {
    auto app = NvApplicationDelegate::current();
    return app && app->isChangePhoneNumberState();
}

std::string NvViewControllerWithSmsUpActive::convertWordingByState(const std::string& text) const {
    if (!checkIsChangePhoneNumberState()) return text;
    static const std::string from = "注册", to = "验证";
    std::string out = text;
    // The search resumes behind the inserted word, so replaced text is not scanned again. During a
    // number change "短信注册超时" becomes "短信验证超时".
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
        out.replace(at, from.size(), to);
    return out;
}

bool NvViewControllerWithSmsUpActive::isUsableAccessNumber(const std::string& number) {
    // The plus sign is left out of the digit count: "+10086" counts 5 and passes, "+12" counts 2
    // and fails. An empty string counts 0, so the subtraction can't wrap.
    const size_t start = !number.empty() && number[0] == '+' ? 1 : 0;
    const size_t digits = number.size() - start;
    if (digits < 3 || digits > 20) return false;
    for (size_t i = start; i < number.size(); ++i)
        if (number[i] < '0' || number[i] > '9') return false;
    return true;
}

// ---- SMS-up registration ----

void NvViewControllerWithSmsUpActive::upSMSActiveButtonClick(const pf::Value&) {
    showAlert("提示", convertWordingByState(kConfirmMessage), self(), "取消", {"确定"}, kTagSMSUpConfirm);
}

void NvViewControllerWithSmsUpActive::requestActiveCode(double seconds) {
    isSMSUpActive_ = true;
    auto& center = pf::NotificationCenter::defaultCenter();
    // Clears what an earlier attempt left registered; otherwise a retry would run each handler
    // twice for one notice.
    center.removeObserver(this, kCodeNotice);
    center.removeObserver(this, kActivatedNotice);
    // Both observers are in place before the request goes out, so even an immediate reply is
    // caught.
    center.addObserver(self(), &NvViewControllerWithSmsUpActive::reciveLongActiveCode, kCodeNotice);
    center.addObserver(self(), &NvViewControllerWithSmsUpActive::reciveLongActiveSucess, kActivatedNotice);
    ZrApplicationState::GetInstance().reqLongActivateCode(false);
    SMSCircularProgressView::sharedInstance().setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(self(), &NvViewControllerWithSmsUpActive::reqLongActivateCodeTimeout), seconds, true);
}

// Reuses the shared progress view with a new label and a new timer target, so the expiry now leads
// to reqLongActivateTimeout.
void NvViewControllerWithSmsUpActive::waitForActivation(double seconds) {
    auto& progress = SMSCircularProgressView::sharedInstance();
    progress.setLabelString(std::string(kRegistering));
    progress.setTimerTargetShowSelectorTrigerTimeShowViewAnimate(
        pf::Action(self(), &NvViewControllerWithSmsUpActive::reqLongActivateTimeout), seconds, true);
}

void NvViewControllerWithSmsUpActive::reciveLongActiveCode(const pf::Notification& n) {
    // The wait ends before the reply is examined, so an unusable reply also takes the progress
    // view down, and then nothing further is shown. The activation observer stays registered, as
    // that notice comes later.
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(false);
    pf::NotificationCenter::defaultCenter().removeObserver(this, kCodeNotice);
    if (!n.object.isDict()) return;
    const pf::Dict& reply = n.object.asDict();
    const std::string code = stringValue(reply, "activeCode");
    const std::string number = stringValue(reply, "accessNum");
    // The recipient comes from the server: only a plain service number gets a composer.
    if (code.empty() || !isUsableAccessNumber(number)) return;
    // Marks the registration as not expired before the composer opens; reqLongActivateTimeout sets
    // the mark again if no activation arrives in time.
    ZrApplicationState::GetInstance().setUpRegisterExpired(false);
    // The wording is converted in the template first, so the inserted code itself is never
    // altered.
    sendSmsToUpActiveWords(number, pf::stringWithFormat(convertWordingByState(kSMSBody), code));
}

void NvViewControllerWithSmsUpActive::sendSmsToUpActiveWords(const std::string& number, const std::string& text) {
    callSendSMSMessageWillSaveGroup({number}, text, false);
}

void NvViewControllerWithSmsUpActive::reqLongActivateCodeTimeout(const pf::Value&) {
    isSMSUpActive_ = false;
    // Only the activation observer is dropped here. The one for the code stays, which is how a
    // late code can still reach reciveLongActiveCode.
    pf::NotificationCenter::defaultCenter().removeObserver(this, kActivatedNotice);
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    showAlert("提示", kNoCodeMessage, {}, "确定", {}, 0);
}

void NvViewControllerWithSmsUpActive::reqLongActivateTimeout(const pf::Value&) {
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    auto alert = showAlert("提示", convertWordingByState(kActivateTimeoutMessage), {}, "确定", {}, 0);
    // The message is a numbered list over several lines, hence left alignment; the label may be
    // null.
    if (alert->messageLabel()) alert->messageLabel()->setTextAlignment(pf::gfx::TextAlignment::Left);
    // No observer is removed on this path, so a late activation notice is still handled.
    ZrApplicationState::GetInstance().setUpRegisterExpired(true);
}

void NvViewControllerWithSmsUpActive::reciveLongActiveSucess(const pf::Notification&) {
    // Dropped first, so a repeated notice can't push the name step a second time.
    pf::NotificationCenter::defaultCenter().removeObserver(this, kActivatedNotice);
    SMSCircularProgressView::sharedInstance().dismissViewAnimate(true);
    auto name = std::make_shared<RegisterThirdViewController>();
    name->setMobileString(ZrDataCenter::GetInstance().mobile().value_or(""));
    // Without a back button the user can't use the bar to return to a registration that is already
    // finished.
    name->navigationItem()->setHidesBackButton(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(name, true);
}

// ---- number change verified by TCP ----

void NvViewControllerWithSmsUpActive::reqTcpVerifyCode() {
    auto& engine = ZrProtocolEngine::GetInstance();
    engine.sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetTcpVerifyCode", {},
        pf::Callback(self(), &NvViewControllerWithSmsUpActive::reqTcpVerifyCodeRetWithError));
    // The request's own reply only brings the code and number for the SMS. The verdict on the
    // change arrives separately as a push, so it needs this second registration, which lasts until
    // the destructor removes it.
    engine.registerCallbackWithPushRespCMDWithSelectorWithTarget(
        "CMD_SCChangeMainAccountRet", pf::Callback(self(), &NvViewControllerWithSmsUpActive::changeAccountRetWithError));
}

void NvViewControllerWithSmsUpActive::reqTcpVerifyCodeRetWithError(const pf::Value& reply, const pf::Error* error) {
    // An error or a malformed reply ends the attempt silently, with no alert and no composer.
    if (error || !reply.isDict()) return;
    const std::string code = stringValue(reply.asDict(), "verifyCode");
    const std::string number = stringValue(reply.asDict(), "accessNo");
    if (code.empty() || !isUsableAccessNumber(number)) return;
    sendSmsToUpActiveWords(number, pf::stringWithFormat(kSMSBody, code));
}

// A transport error changes nothing on screen; a true result closes the modal screen, and a false
// one explains the refusal.
void NvViewControllerWithSmsUpActive::changeAccountRetWithError(const pf::Value& result, const pf::Error* error) {
    if (error) return;
    if (result.toBool()) {
        dismissModalViewControllerAnimated(true);
        return;
    }
    // The wording depends on how the user verified: by a sent SMS the likely cause is the phone
    // account, by a typed code it is the code. The second text passes through the conversion, so
    // "注册码" reads "验证码" during a number change.
    const std::string message = isSMSUpChangePhoneNumber_ ? kChangeRefusedSMSUp : convertWordingByState(kChangeRefusedCode);
    showAlert(kChangeRefusedTitle, message, self(), "确定", {}, kTagChangeRefused);
}

// ---- delegate answers ----

void NvViewControllerWithSmsUpActive::alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    // The tag check matters because the refusal alert has this same delegate; its button, like
    // cancel on the confirmation, starts nothing here.
    if (alert.tag() == kTagSMSUpConfirm && index == alert.firstOtherButtonIndex()) requestActiveCode(kCodeTimeout);
}

void NvViewControllerWithSmsUpActive::smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController*,
                                                                       int result) {
    // Any other result starts no wait, so a message that was cancelled or failed leaves no
    // progress view running.
    if (result == 1) waitForActivation(kActivateTimeout);
}

// ---- head-image banner ----

void NvViewControllerWithSmsUpActive::observeBannerKeyError(bool on) {
    auto& center = pf::NotificationCenter::defaultCenter();
    if (!on) {
        if (bannerObservation_) center.removeObserver(bannerObservation_.get());
        bannerObservation_.reset();
        return;
    }
    if (bannerObservation_) return;
    // A separate object serves as the observer's identity: removing by it leaves registrations
    // made under the screen itself untouched. The handler captures the screen weakly, so the
    // observation doesn't keep it alive.
    bannerObservation_ = std::make_shared<pf::Object>();
    std::weak_ptr<NvViewControllerWithSmsUpActive> weak = self();
    center.addObserver(bannerObservation_, kKeyErrorNotice, nullptr, [weak](const pf::Notification& n) {
        if (auto screen = weak.lock()) screen->tabMeNotifyDismiss(n);
    });
}

void NvViewControllerWithSmsUpActive::checkShowCompleteHeadImageTip() {
    auto& state = ZrApplicationState::GetInstance();
    if (state.activeState() != 1) return;
    auto card = ZrContactManager::GetInstance().GetContact(ZrDataCenter::GetInstance().mobile().value_or(""));
    // An unknown contact counts as having an image, so the banner is not shown on missing data.
    // Otherwise it takes a nonzero facetime together with a non-empty facedownurl, or a local
    // avatarImage: facetime 5 with an empty url and no avatarImage still brings the banner.
    const bool hasHeadImage = !card || (card->facetime != 0 && card->facedownurl && !card->facedownurl->empty()) ||
                              card->avatarImage != nullptr;
    if (hasHeadImage) {
        observeBannerKeyError(false);
        if (notifyView_) showCompleteHeadImageAnimate(false, true);
        return;
    }
    observeBannerKeyError(true);
    if (!notifyView_) {
        // Created just below the visible area, so that the first show slides it up: in a view 460
        // high it starts at y = 460 and ends at 460 - 36 = 424.
        notifyView_ = std::make_shared<NvNotifyCompleteInfoView>(pf::gfx::Rect(0, view()->frame().height(), 320, kBannerHeight));
        notifyView_->setClickTargetAction(pf::Action(self(), &NvViewControllerWithSmsUpActive::clickCompleteHeadImageTips));
    }
    // The banner is kept after hiding and only moved out of view, so it is added again only if
    // something detached it.
    if (!notifyView_->superview()) view()->addSubview(notifyView_);
    showCompleteHeadImageAnimate(true, true);
}

void NvViewControllerWithSmsUpActive::showCompleteHeadImageAnimate(bool show, bool animate) {
    if (!notifyView_) return;
    auto host = view();
    host->bringSubviewToFront(notifyView_);
    const double height = host->frame().height();
    const auto size = notifyView_->frame().size;
    const pf::gfx::Rect target =
        show ? pf::gfx::Rect(0, height - kBannerHeight, 320, kBannerHeight) : pf::gfx::Rect(0, height, size.width, size.height);
    // The animation block holds its own reference, so replacing notifyView_ meanwhile doesn't
    // affect the running move.
    auto banner = notifyView_;
    if (!animate) {
        banner->setFrame(target);
        return;
    }
    pf::ui::View::animateWithDurationDelayCurveAnimationsCompletion(
        kBannerDuration, 0, pf::ui::ViewAnimationCurve::EaseInOut, [banner, target] { banner->setFrame(target); }, {});
}

void NvViewControllerWithSmsUpActive::clickCompleteHeadImageTips(const pf::Value&) {
    // Hidden before the editor is pushed; if the check is enabled, viewDidAppear decides anew on
    // return whether the banner is still needed.
    showCompleteHeadImageAnimate(false, true);
    auto editor = BusinessCardViewController::create();
    editor->setIsEdit(true);
    editor->setIsCompleteHeadImage(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(editor, true);
}

void NvViewControllerWithSmsUpActive::tabMeNotifyDismiss(const pf::Notification&) {
    // Moves the banner out at once, without animation; with no banner created yet the call does
    // nothing.
    showCompleteHeadImageAnimate(false, false);
}
