#include "Classes/UI/Sync/VellOstrelMobileLoginViewController.h"

#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/UI/Sync/VellOstrelCountryPickerController.h"
#include "Classes/UI/Sync/VellOstrelMobilePasswordSettingViewController.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView.h"

using namespace pf::ui;
using pf::gfx::Rect;

namespace {

constexpr int kNetworkFailure = 1;

const char* titleKey(int type) {
    if (type == 2) return "nsMobileLoginTitleForReset";
    return type <= 1 ? "nsMobileLoginTitleForRegister" : "nsLoginViewControllerTitle";
}

}  // namespace

VellOstrelMobileLoginViewController::~VellOstrelMobileLoginViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (_loginWaitingView) _loginWaitingView->dismiss();
}

std::shared_ptr<VellOstrelMobileLoginViewController> VellOstrelMobileLoginViewController::initWithMobileLoginViewType(
    int type) {
    return std::make_shared<VellOstrelMobileLoginViewController>(type);
}

void VellOstrelMobileLoginViewController::loadView() {
    VellOstrelBaseViewController::loadView();
    view()->setBackgroundColor(pf::gfx::Color::whiteColor());
    setTitle(pf::Bundle::localizedString(titleKey(_type)));
    if (_type == 0)
        setTitleBarButtonItem(false, pf::Bundle::localizedString("nsAccountExistBarButton"),
                              pf::Action(self(), &VellOstrelMobileLoginViewController::accountExistButtonPressed));
    _mobileLoginView = VellOstrelMobileLoginView::initWithFrame(Rect{0, 0, 320, 416});
    _mobileLoginView->setViewType(_type);
    view()->addSubview(_mobileLoginView);
    _loginWaitingView = VellOstrelLoginWaitingView::create(Screen::mainScreen().bounds());
    _loginWaitingView->setTimeoutAction(pf::Action(self(), &VellOstrelMobileLoginViewController::waitTimedOut));
    auto footer = _mobileLoginView->tableFooterView();
    const auto wire = [&](const std::shared_ptr<Button>& button, void (VellOstrelMobileLoginViewController::*action)()) {
        button->addTargetActionForControlEvents(pf::Action(self(), action), ControlEvent::TouchUpInside);
    };
    wire(footer->registerNewAccountButton(), &VellOstrelMobileLoginViewController::registerNewMobileAccountButtonPressed);
    wire(footer->forgetMobilePasswordButton(), &VellOstrelMobileLoginViewController::forgetMobilePasswordButtonPressed);
    wire(footer->loginButton(), &VellOstrelMobileLoginViewController::loginButtonPressed);
    wire(footer->protocolButton(), &VellOstrelMobileLoginViewController::protocolButtonPressed);
    _mobileLoginView->tableView()->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    if (const auto number = VellOstrelUtil::sharedInstance().mobileNumber()) {
        _mobileLoginView->mobileString() = *number;
        _mobileLoginView->tableView()->reloadData();
        _mobileLoginView->refleshLoginButtonState();
    }
}

std::shared_ptr<NavigationController> VellOstrelMobileLoginViewController::pushingNavigationController() const {
    if (auto nav = navigationController()) return nav;
    return outsideNavigationController_.lock();
}

void VellOstrelMobileLoginViewController::pushVellOstrelMobileLoginViewControllerWithType(int type) {
    if (auto nav = pushingNavigationController()) nav->pushViewControllerAnimated(initWithMobileLoginViewType(type), true);
}

void VellOstrelMobileLoginViewController::accountExistButtonPressed() { pushVellOstrelMobileLoginViewControllerWithType(4); }

void VellOstrelMobileLoginViewController::registerNewMobileAccountButtonPressed() {
    pushVellOstrelMobileLoginViewControllerWithType(1);
}

void VellOstrelMobileLoginViewController::forgetMobilePasswordButtonPressed() {
    pushVellOstrelMobileLoginViewControllerWithType(2);
}

void VellOstrelMobileLoginViewController::loginButtonPressed() {
    auto& form = *_mobileLoginView;
    if (!form.isLoginType()) {
        if (!VellOstrelMobileLoginView::isAcceptableMobileNumber(form.mobileString(), form.areaCode())) {
            VellOstrelMobileLoginView::showMobileNumberWrongAlert();
            return;
        }
        const auto account = form.mobileAccount();
        auto nav = pushingNavigationController();
        if (!account || !nav) return;
        nav->pushViewControllerAnimated(
            VellOstrelMobilePasswordSettingViewController::initWithMobileLoginViewTypeWithMobileAccountWithAreaCode(
                _type, *account, form.areaCode()),
            true);
        return;
    }
    if (pf::Text::utf16Length(form.passwordString()) <= 5) {
        showLoginAlert(pf::Bundle::localizedString("nsMobilePasswordLengthWrong"));
        return;
    }
    if (!VellOstrelMobileLoginView::isAcceptableMobileNumber(form.mobileString(), form.areaCode())) {
        VellOstrelMobileLoginView::showMobileNumberWrongAlert();
        return;
    }
    const auto account = form.mobileAccount();
    if (!account) return;
    _loginWaitingView->show();
    form.resignFirstResponder();
    VellOstrelUtil::sharedInstance().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        *account, form.passwordString(), std::nullopt, std::nullopt, true, form.areaCode());
}

void VellOstrelMobileLoginViewController::protocolButtonPressed() {
    auto nav = pushingNavigationController();
    if (!nav) return;
    auto page = std::make_shared<VellOstrelBaseViewController>();
    page->setTitle(pf::Bundle::localizedString("协议条款"));
    auto web = std::make_shared<WebView>(Rect{0, 0, 320, 416});
    web->setDataDetectorTypes(DataDetectorTypes::All);
    page->view()->addSubview(web);
    web->loadRequest(pf::net::URLRequest::requestWithURL("file://" + pf::Bundle::pathForResource(kProtocolFile)));
    nav->pushViewControllerAnimated(page, true);
}

void VellOstrelMobileLoginViewController::tableViewDidSelectRowAtIndexPath(TableView& table, IndexPath path) {
    table.deselectRowAtIndexPathAnimated(path, true);
    if (path.section != 0 || path.row != 0) return;
    auto nav = pushingNavigationController();
    if (!nav) return;
    auto picker = std::make_shared<VellOstrelCountryPickerController>();
    picker->setCpdelegate(std::static_pointer_cast<VellOstrelCountryPickerDelegate>(self()));
    nav->pushViewControllerAnimated(picker, true);
}

void VellOstrelMobileLoginViewController::countrySelectedAndShowStringIndexPath(const std::string& code,
                                                                               const std::string& showString, IndexPath) {
    _mobileLoginView->areaCode() = code;
    _mobileLoginView->areaString() = showString;
    _mobileLoginView->tableView()->reloadData();
    if (auto nav = pushingNavigationController()) nav->popViewControllerAnimated(true);
}

// ---- Engine results ----

void VellOstrelMobileLoginViewController::viewDidAppear(bool animated) {
    VellOstrelBaseViewController::viewDidAppear(animated);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this);
    center.addObserver(self(), &VellOstrelMobileLoginViewController::receievedLoginSuccessNotification,
                       kNotificationOstrelEngineLoginSuccess);
    center.addObserver(self(), &VellOstrelMobileLoginViewController::receievedLoginNeedOstrelPasswordNotification,
                       kNotificationOstrelEngineLoginNeedOstrelPassword);
    center.addObserver(self(), &VellOstrelMobileLoginViewController::receievedLoginFailedNotification,
                       kNotificationOstrelEngineLoginFailed);
    center.addObserver(self(), &VellOstrelMobileLoginViewController::receievedLoginNeedVerifyNotification,
                       kNotificationOstrelEngineLoginNeedVerifyCode);
}

void VellOstrelMobileLoginViewController::viewWillDisappear(bool animated) {
    VellOstrelBaseViewController::viewWillDisappear(animated);
    _mobileLoginView->resignFirstResponder();
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void VellOstrelMobileLoginViewController::receievedLoginSuccessNotification(const pf::Notification&) {
    _loginWaitingView->dismiss();
    popToSyncSettingOrBackupScreen();
}

void VellOstrelMobileLoginViewController::receievedLoginNeedOstrelPasswordNotification(const pf::Notification& n) {
    receievedLoginSuccessNotification(n);
}

void VellOstrelMobileLoginViewController::receievedLoginFailedNotification(const pf::Notification& notification) {
    _loginWaitingView->dismiss();
    showLoginAlert(VellOstrelUtil::loginFailedReason(
        int(notification.userInfo[kNotificationOstrelEngineResultCodeKey].toInt())));
}

void VellOstrelMobileLoginViewController::receievedLoginNeedVerifyNotification(const pf::Notification&) {
    _loginWaitingView->dismiss();
}

void VellOstrelMobileLoginViewController::waitTimedOut() {
    showLoginAlert(VellOstrelUtil::loginFailedReason(kNetworkFailure));
}
