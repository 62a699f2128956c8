#pragma once
// The second step of registering with a code the server sends by SMS: the 4-digit code is
// checked ("CMD_CSCheckSmsActiveCode"); on success the session is told to log in
// ("Register_Activation_Bind_Sucess") and its "Register_Login_Success" opens the name step.
// "重新获取" asks for the code again once the 60-second countdown has run out. Each request
// runs under the progress overlay, whose tag names it and whose time-out leads to its alert:
// kResendTag → kResendAlertTag, kCheckTag → kCheckAlertTag, kLoginTag → kLoginAlertTag. In
// number-change mode "验证" and "完成" check the code for the change instead.
#include <memory>
#include <string>

#include "Classes/UI/Register/NvRegisterViewControllerDelegate.h"
#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/Timer.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextFieldDelegate.h"

namespace pf {
struct Notification;
}

class RegisterSecondViewController : public NvViewControllerWithSmsUpActive,
                                     public pf::ui::TextFieldDelegate {
public:
    static constexpr int kCountdownSeconds = 60;
    static constexpr int64_t kCodeLength = 4;
    static constexpr int kResendTag = 328;
    static constexpr int kCheckTag = 214;
    static constexpr int kLoginTag = 108;
    static constexpr double kResendTimeout = 30;
    static constexpr double kCheckTimeout = 25;
    static constexpr double kLoginTimeout = 20;
    static constexpr double kSmsUpWait = 15;
    static constexpr int kResendAlertTag = 425;
    static constexpr int kCheckAlertTag = 311;
    static constexpr int kLoginAlertTag = 205;
    static constexpr const char* kLoginSuccess = "Register_Login_Success";
    static constexpr const char* kActivationBind = "Register_Activation_Bind_Sucess";

    ~RegisterSecondViewController() override;

    void viewDidLoad() override;

    void TimerPlus();
    void ActionListen();
    bool textFieldShouldChangeCharactersInRangeReplacementString(pf::ui::TextField& field, pf::gfx::Range range,
                                                                 const std::string& replacement) override;
    void reSendActivate();
    void didGetSmsActiveCodeRetWithError(const pf::Value& reply, const pf::Error* error);
    void sendCheckActivateBuffer();
    void didCheckSmsActiveCodeRetWithError(const pf::Value& reply, const pf::Error* error);
    void ActionLoginSuccess(const pf::Notification& notification);
    void doneButtonClicked();
    void checkSMSActiveCodeForChangeNumberWithError(const pf::Value& reply, const pf::Error* error);
    void reqCheckSmsVerifyCodeToMobile(const std::string& code, const std::string& mobile);
    void timeOut();
    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void smsControllerDidFinishWithResult(pf::ui::MessageComposeViewController* composer, int result) override;

    const std::string& mobileString() const { return mobileString_; }
    void setMobileString(const std::string& mobile) { mobileString_ = mobile; }
    double lastReqLeftTime() const { return lastReqLeftTime_; }
    void setLastReqLeftTime(double seconds) { lastReqLeftTime_ = seconds; }
    bool isChangeNumber() const { return isChangeNumber_; }
    void setIsChangeNumber(bool on) { isChangeNumber_ = on; }
    std::shared_ptr<NvRegisterViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvRegisterViewControllerDelegate> d) { delegate_ = std::move(d); }

    int reSendTime() const { return reSendTime_; }
    int timeElapse() const { return timeElapse_; }
    bool countdownRunning() const { return reSendTimer_ && reSendTimer_->isValid(); }
    const std::shared_ptr<pf::ui::TextField>& codeTextField() const { return codeTextField_; }
    const std::shared_ptr<pf::ui::Button>& verCodeBtn() const { return verCodeBtn_; }
    const std::shared_ptr<pf::ui::Button>& reSendBtn() const { return reSendBtn_; }
    const std::shared_ptr<pf::ui::Label>& timeTipLabel() const { return timeTipLabel_; }
    const std::shared_ptr<pf::ui::View>& lineView() const { return lineView_; }
    // The SMS-up link; none on a device that cannot send one, nor in number-change mode.
    const std::shared_ptr<pf::ui::Button>& upSMSActiveButton() const { return upSMSActiveButton_; }

private:
    std::shared_ptr<RegisterSecondViewController> self() { return sharedAs<RegisterSecondViewController>(); }
    void startCountdown();
    void buildForm();
    void showCheckOverlay();
    void alert(const std::string& title, const std::string& message);

    std::string mobileString_;
    double lastReqLeftTime_ = 0;
    bool isChangeNumber_ = false;
    std::weak_ptr<NvRegisterViewControllerDelegate> delegate_;
    int reSendTime_ = kCountdownSeconds;
    int timeElapse_ = kCountdownSeconds;
    std::shared_ptr<pf::Timer> reSendTimer_;
    std::shared_ptr<pf::ui::TextField> codeTextField_;
    std::shared_ptr<pf::ui::Button> verCodeBtn_;
    std::shared_ptr<pf::ui::Button> reSendBtn_;
    std::shared_ptr<pf::ui::Label> timeTipLabel_;
    std::shared_ptr<pf::ui::View> lineView_;
    std::shared_ptr<pf::ui::Button> upSMSActiveButton_;
};
