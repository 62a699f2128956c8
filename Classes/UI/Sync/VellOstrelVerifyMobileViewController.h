#pragma once
// The SMS-code step of a new mobile account (kinds 0 and 1) or a password reset (kind 2):
// the 4-digit code goes to the engine, and once accepted the account logs in with the
// password of the previous step; then back to the sync settings or backup screen with the
// outcome. A new SMS may be asked for 60 seconds after the screen was built or after the
// last resend; the answer to a resend is heard here too. Results are heard while on top.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"

namespace pf {
struct Notification;
class Timer;
}  // namespace pf

class VellOstrelVerifyMobileViewController : public VellOstrelBaseViewController {
public:
    static constexpr int kResendSeconds = 60;
    static constexpr size_t kCodeLength = 4;

    VellOstrelVerifyMobileViewController(std::string mobileAccount, std::string password, std::string areaCode, int type)
        : _mobileAccount(std::move(mobileAccount)), _password(std::move(password)), _areaCode(std::move(areaCode)),
          _type(type) {}
    ~VellOstrelVerifyMobileViewController() override;
    static std::shared_ptr<VellOstrelVerifyMobileViewController> initWithMobileAccountWithPasswordWithAreaCodeWithType(
        const std::string& mobileAccount, const std::string& password, const std::string& areaCode, int type);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;

    void verifyCodeButtonPressed();
    void unreceievedMessageButtonPressed();
    void resendButtonPressed();
    void timeout();
    void refleshResendButtonState();
    void codeVerifyTextFieldChanged(const pf::Notification& notification);
    void firstViewTouched(const pf::Notification& notification);

    void verifyMobileAccountSuccess(const pf::Notification& notification);
    void verifyMobileAccountFailed(const pf::Notification& notification);
    void loginSuccess(const pf::Notification& notification);
    void loginFailed(const pf::Notification& notification);
    void resendFailed(const pf::Notification& notification);
    void resendSucceeded(const pf::Notification& notification);

    const std::shared_ptr<pf::ui::TextField>& codeVerifyTextField() const { return _codeVerifyTextField; }
    const std::shared_ptr<pf::ui::Button>& ensureButton() const { return _ensureButton; }
    const std::shared_ptr<pf::ui::Button>& unreceieveMessageButton() const { return _unreceieveMessageButton; }
    const std::shared_ptr<pf::ui::Button>& resendMessageButton() const { return _resendMessageButton; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& indicatorView() const { return _indicatorView; }
    const std::shared_ptr<VellOstrelLoginWaitingView>& loginWaitingView() const { return _loginWaitingView; }
    int resendTimeout() const { return _resendTimeout; }
    int type() const { return _type; }

private:
    enum class Wait { None, Verify, Login };

    std::shared_ptr<VellOstrelVerifyMobileViewController> self() {
        return sharedAs<VellOstrelVerifyMobileViewController>();
    }
    void startTimer();
    void stopTimer();
    void dismissKeyboard();
    void clearCode();
    void waitTimedOut();

    std::string _mobileAccount;
    std::string _password;
    std::string _areaCode;
    int _type = 0;
    std::shared_ptr<pf::ui::TextField> _codeVerifyTextField;
    std::shared_ptr<pf::ui::Button> _ensureButton;
    std::shared_ptr<pf::ui::Button> _unreceieveMessageButton;
    std::shared_ptr<pf::ui::Button> _resendMessageButton;
    std::shared_ptr<pf::ui::ActivityIndicatorView> _indicatorView;
    int _resendTimeout = kResendSeconds;
    std::shared_ptr<pf::Timer> _timer;
    std::shared_ptr<VellOstrelLoginWaitingView> _loginWaitingView;
    Wait wait_ = Wait::None;
    // Set by a resend until its answer, so a refused resend is told.
    bool resendPending_ = false;
};
