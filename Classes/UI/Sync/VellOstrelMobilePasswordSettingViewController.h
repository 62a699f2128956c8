#pragma once
// The password step of a new mobile account (kinds 0 and 1) or of a reset (kind 2): the new
// password typed twice, then the registration request, which makes the server send an SMS
// code; on its success the SMS-code screen follows. Results are heard from will-appear to
// did-disappear.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"
#include "Classes/UI/Sync/VellOstrelMobilePasswordSettingView.h"

namespace pf {
struct Notification;
}

class VellOstrelMobilePasswordSettingViewController : public VellOstrelBaseViewController {
public:
    VellOstrelMobilePasswordSettingViewController(int type, std::string mobileAccount, std::string areaCode)
        : _mobileAccount(std::move(mobileAccount)), _areaCode(std::move(areaCode)), _type(type) {}
    ~VellOstrelMobilePasswordSettingViewController() override;
    static std::shared_ptr<VellOstrelMobilePasswordSettingViewController>
    initWithMobileLoginViewTypeWithMobileAccountWithAreaCode(int type, const std::string& mobileAccount,
                                                             const std::string& areaCode);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void nextStepButtonPressed();
    void registerMobileAccountSuccess(const pf::Notification& notification);
    void registerMobileAccountFailed(const pf::Notification& notification);

    const std::shared_ptr<VellOstrelMobilePasswordSettingView>& passwordSettingView() const { return _passwordSettingView; }
    const std::shared_ptr<VellOstrelLoginWaitingView>& loginWaitingView() const { return _loginWaitingView; }
    const std::string& mobileAccount() const { return _mobileAccount; }
    const std::string& areaCode() const { return _areaCode; }
    int type() const { return _type; }

private:
    std::shared_ptr<VellOstrelMobilePasswordSettingViewController> self() {
        return sharedAs<VellOstrelMobilePasswordSettingViewController>();
    }
    void waitTimedOut();

    std::string _mobileAccount;
    std::string _areaCode;
    int _type = 0;
    std::shared_ptr<VellOstrelMobilePasswordSettingView> _passwordSettingView;
    std::shared_ptr<VellOstrelLoginWaitingView> _loginWaitingView;
};
