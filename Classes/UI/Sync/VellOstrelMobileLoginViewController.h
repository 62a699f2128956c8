#pragma once
// The mobile-number screen in one of five kinds: 0 and 1 new account (0 also offers the login
// with an existing account), 2 password reset, 3 and 4 login (4 without the new-account
// link). Kinds 0 to 2 collect the number and go on to the password step; kinds 3 and 4 log in
// through VellOstrelUtil. After a login heard while on top, it returns to the topmost sync
// settings screen, else the backup screen, else stays.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerDelegate.h"
#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"
#include "Classes/UI/Sync/VellOstrelMobileLoginView.h"
#include "Platform/UI/TableViewDelegate.h"

namespace pf {
struct Notification;
}

class VellOstrelMobileLoginViewController : public VellOstrelBaseViewController,
                                            public pf::ui::TableViewDelegate,
                                            public VellOstrelCountryPickerDelegate {
public:
    static constexpr const char* kProtocolFile = "resource/html/Software_PLC.html";

    explicit VellOstrelMobileLoginViewController(int type = 0) : _type(type) {}
    ~VellOstrelMobileLoginViewController() override;
    static std::shared_ptr<VellOstrelMobileLoginViewController> initWithMobileLoginViewType(int type);

    int type() const { return _type; }
    void setOutsideNavigationController(std::weak_ptr<pf::ui::NavigationController> nav) {
        outsideNavigationController_ = std::move(nav);
    }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void pushVellOstrelMobileLoginViewControllerWithType(int type);
    void accountExistButtonPressed();
    void registerNewMobileAccountButtonPressed();
    void forgetMobilePasswordButtonPressed();
    void loginButtonPressed();
    void protocolButtonPressed();
    void countrySelectedAndShowStringIndexPath(const std::string& code, const std::string& showString,
                                               pf::ui::IndexPath indexPath) override;

    void receievedLoginSuccessNotification(const pf::Notification& notification);
    void receievedLoginFailedNotification(const pf::Notification& notification);
    void receievedLoginNeedVerifyNotification(const pf::Notification& notification);
    void receievedLoginNeedOstrelPasswordNotification(const pf::Notification& notification);

    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForHeaderInSection(pf::ui::TableView&, int section) override {
        return VellOstrelMobileLoginView::heightForHeaderInSection(section);
    }
    void tableViewDidSelectRowAtIndexPath(pf::ui::TableView& table, pf::ui::IndexPath path) override;

    const std::shared_ptr<VellOstrelMobileLoginView>& mobileLoginView() const { return _mobileLoginView; }
    const std::shared_ptr<VellOstrelLoginWaitingView>& loginWaitingView() const { return _loginWaitingView; }

private:
    std::shared_ptr<VellOstrelMobileLoginViewController> self() {
        return sharedAs<VellOstrelMobileLoginViewController>();
    }
    std::shared_ptr<pf::ui::NavigationController> pushingNavigationController() const;
    void waitTimedOut();

    int _type = 0;
    std::shared_ptr<VellOstrelMobileLoginView> _mobileLoginView;
    std::shared_ptr<VellOstrelLoginWaitingView> _loginWaitingView;
    std::weak_ptr<pf::ui::NavigationController> outsideNavigationController_;
};
