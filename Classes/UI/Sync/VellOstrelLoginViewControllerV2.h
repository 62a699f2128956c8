#pragma once
// The cloud-store login: the messenger-number form and, in modes 1 and 2, the mobile-number
// form behind it, flipped by the right bar button. Mode 0 (no login yet on this phone) shows
// only the messenger form with the advice row that leads to a new mobile account; mode 1
// shows the messenger form first, mode 2 the mobile form. Logins go through VellOstrelUtil;
// the outcome comes from the engine's notifications, heard only while the screen is on top.
//
// After a messenger login the sync-password query decides: 20005 puts the sync-password
// screen in this screen's place, anything else closes it. The screen closes itself at most
// once. Every wait ends on its answer, its failure notice or the overlay's time-out.
//
// Split: VellOstrelLoginViewControllerV2.cpp (views, forms, rows, flip),
// VellOstrelLoginViewControllerV2Login.cpp (login, verify code, engine results, closing).
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerDelegate.h"
#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"
#include "Classes/UI/Sync/VellOstrelMobileLoginView.h"
#include "Classes/UI/Sync/VellOstrelVellLoginView.h"
#include "Classes/UI/Sync/VellOstrelVerifyImageLoader.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/AlertViewDelegate.h"
#include "Platform/UI/TableViewDelegate.h"
#include "Platform/UI/ViewAnimationDelegate.h"

namespace pf {
struct Notification;
}

class VellOstrelLoginViewControllerV2 : public VellOstrelBaseViewController,
                                        public pf::ui::TableViewDelegate,
                                        public pf::ui::AlertViewDelegate,
                                        public VellOstrelCountryPickerDelegate,
                                        public pf::ui::ViewAnimationDelegate {
public:
    static constexpr const char* kSwitchAnimation = "switchAccountTypeAnimation";
    static constexpr double kSwitchDuration = 0.7;
    static constexpr int kVerifyAlertTag = 20002;
    static constexpr int kVerifyFieldTag = 20001;

    // The mode from the user defaults "hasShowNewMobileAccountSystem" and "isLastLoginTypeMobile".
    VellOstrelLoginViewControllerV2();
    ~VellOstrelLoginViewControllerV2() override;

    // 0 to 2; only before the view loads.
    void setLogintAccountType(int type);
    int logintAccountType() const { return _type; }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loginButtonPressed();
    void switchAccountTypeBarButtonPressed();
    void forgetMobilePasswordButtonPressed();
    void createNewMobileAccountButtonPressed();

    void receievedLoginSuccessNotification(const pf::Notification& notification);
    void receievedLoginFailedNotification(const pf::Notification& notification);
    void receievedLoginNeedVerifyNotification(const pf::Notification& notification);
    void receievedLoginNeedOstrelPasswordNotification(const pf::Notification& notification);
    void receievedLoginOstrelPasswordHasSetQuerySuccessNotification(const pf::Notification& notification);
    void receievedLoginOstrelPasswordHasSetQueryFailedNotification(const pf::Notification& notification);

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void countrySelectedAndShowStringIndexPath(const std::string& code, const std::string& showString,
                                               pf::ui::IndexPath indexPath) override;
    void animationDidStopFinishedContext(const std::string& animationID, bool finished,
                                         const pf::Value& context) override;

    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView& table, int section) override;
    std::shared_ptr<pf::ui::View> tableViewViewForHeaderInSection(pf::ui::TableView& table, int section) override;
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    // The messenger-number rule: at most 12 characters whose leading integer is 10000 or more.
    static bool isValidVellAccount(const std::string& account);

    const std::shared_ptr<VellOstrelVellLoginView>& vellLoginView() const { return _vellLoginView; }
    const std::shared_ptr<VellOstrelMobileLoginView>& mobileLoginView() const { return _mobileLoginView; }
    const std::shared_ptr<VellOstrelLoginWaitingView>& loginWaitingView() const { return _loginWaitingView; }
    const std::string& verifyCode() const { return _verifyCode; }
    // The flip of the last form switch.
    pf::ui::ViewAnimationTransition switchTransition() const { return switchTransition_; }

private:
    enum class Wait { None, Login, PasswordQuery };

    std::shared_ptr<VellOstrelLoginViewControllerV2> self() { return sharedAs<VellOstrelLoginViewControllerV2>(); }
    bool isVellFormVisible() const { return !_vellLoginView->isHidden(); }
    void installSwitchButton();
    void resignForms();
    void observe(const char* name, void (VellOstrelLoginViewControllerV2::*handler)(const pf::Notification&));
    void startWait(Wait wait);
    void endWait();
    void waitTimedOut();
    void handleLoginSuccess();
    void showVerifyCodeAlert(const std::string& url);
    // Pops this screen unless it already left the stack; true when it did.
    bool closeScreen(bool animated);

    int _type = 0;
    std::string _verifyCode;
    std::shared_ptr<VellOstrelVellLoginView> _vellLoginView;
    std::shared_ptr<VellOstrelMobileLoginView> _mobileLoginView;
    std::shared_ptr<VellOstrelLoginWaitingView> _loginWaitingView;
    std::shared_ptr<VellOstrelVerifyImageLoader> verifyImageLoader_;
    Wait wait_ = Wait::None;
    bool closed_ = false;
    pf::ui::ViewAnimationTransition switchTransition_ = pf::ui::ViewAnimationTransition::None;
};
