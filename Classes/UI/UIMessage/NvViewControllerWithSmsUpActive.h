#pragma once
// The base of the screens that need an activated messaging account: registration by an SMS
// sent up (the server hands out a code, the user sends it to a service number, the server
// activates the account when it arrives), the same for a change of the own number ("验证"
// wording instead of "注册"), and a banner asking an activated user without a head image to
// set one.
//
// Rules subclasses rely on:
// - "确定" on the confirmation (tag 241) starts the run: the code is asked for with a
//   kCodeTimeout guard; a code reply opens the SMS composer (only to an access number of 3 to
//   20 digits, optionally after "+") and opens the session's window for a pushed activation;
//   the SMS reported as sent shows "正在注册..." with a kActivateTimeout guard. Subclasses
//   with other time-outs override the handlers and call requestActiveCode / waitForActivation.
// - After the code time-out a late code still opens the composer; after the activation
//   time-out a late activation still pushes the name step.
// - The banner's own observation of "kMessageList_KeyError" is kept apart from any the
//   subclass makes, so ending one never ends the other.
// - Releasing the screen removes every messaging callback registered for it.
#include <memory>
#include <string>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIBase/Widget/UIOSCallManagerCallback.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AlertViewDelegate.h"

class NvNotifyCompleteInfoView;
namespace pf {
struct Notification;
}

class NvViewControllerWithSmsUpActive : public NvCommonController,
                                        public UIOSCallManagerCallback,
                                        public pf::ui::AlertViewDelegate {
public:
    static constexpr int kTagSMSUpConfirm = 241;
    static constexpr int kTagChangeRefused = 1001;
    static constexpr double kCodeTimeout = 15;
    static constexpr double kActivateTimeout = 15;
    static constexpr double kBannerHeight = 36;
    static constexpr double kBannerDuration = 0.3;

    static constexpr const char* kSMSBody = "请直接点击发送键进行短信注册，注册申请码%@";
    static constexpr const char* kRegistering = "正在注册...";

    ~NvViewControllerWithSmsUpActive() override;

    void viewDidAppear(bool animated) override;

    // ---- SMS-up registration ----
    void upSMSActiveButtonClick(const pf::Value& sender = {});
    void reciveLongActiveCode(const pf::Notification& n);
    void sendSmsToUpActiveWords(const std::string& number, const std::string& text);
    void reqLongActivateCodeTimeout(const pf::Value& timer = {});
    void reqLongActivateTimeout(const pf::Value& timer = {});
    void reciveLongActiveSucess(const pf::Notification& n);

    // ---- number change verified by TCP ----
    void reqTcpVerifyCode();
    void reqTcpVerifyCodeRetWithError(const pf::Value& reply, const pf::Error* error);
    void changeAccountRetWithError(const pf::Value& result, const pf::Error* error);

    // Every "注册" becomes "验证" while the application is changing the own number.
    std::string convertWordingByState(const std::string& text) const;
    bool checkIsChangePhoneNumberState() const;

    // ---- head-image banner ----
    void checkShowCompleteHeadImageTip();
    void clickCompleteHeadImageTips(const pf::Value& sender = {});
    void showCompleteHeadImageAnimate(bool show, bool animate);
    void tabMeNotifyDismiss(const pf::Notification& n);

    // ---- fields ----
    bool isSMSUpActive() const { return isSMSUpActive_; }
    void setIsSMSUpActive(bool on) { isSMSUpActive_ = on; }
    const std::shared_ptr<NvNotifyCompleteInfoView>& notifyView() const { return notifyView_; }
    void setNotifyView(std::shared_ptr<NvNotifyCompleteInfoView> view) { notifyView_ = std::move(view); }
    bool isCheckCompleteHeadImage() const { return isCheckCompleteHeadImage_; }
    void setIsCheckCompleteHeadImage(bool on) { isCheckCompleteHeadImage_ = on; }
    bool isSMSUpChangePhoneNumber() const { return isSMSUpChangePhoneNumber_; }
    void setIsSMSUpChangePhoneNumber(bool on) { isSMSUpChangePhoneNumber_ = on; }

    // ---- delegate answers ----
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    bool smsControllerWillAnimatedDisappear(pf::ui::MessageComposeViewController*) override { return false; }
    void smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController* composer, int result) override;

    // Whether a server-chosen recipient may be offered to the composer.
    static bool isUsableAccessNumber(const std::string& number);

protected:
    // Observes the code and the activation, asks for the code and waits `seconds` for it.
    void requestActiveCode(double seconds);
    // Shows "正在注册..." and waits `seconds` for the activation.
    void waitForActivation(double seconds);

private:
    std::shared_ptr<NvViewControllerWithSmsUpActive> self();
    void observeBannerKeyError(bool on);

    bool isSMSUpActive_ = false;
    std::shared_ptr<NvNotifyCompleteInfoView> notifyView_;
    bool isCheckCompleteHeadImage_ = false;
    bool isSMSUpChangePhoneNumber_ = false;
    // Owner of the banner's own "kMessageList_KeyError" observation.
    std::shared_ptr<pf::Object> bannerObservation_;
};
