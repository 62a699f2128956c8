#pragma once
// The messenger-number verification: a guide page, the form that verifies a number by a
// cloud-store login with it, and the page of the verified number with change and logout.
// A number counts as verified while the cloud store is logged on with a messenger account.
//
// The screen handles only a login it started itself, only for a messenger account, and
// writes the engine's logged-on account (not its field's text) into the own card. With
// `startWithVerifyView` it opens on the form and closes after a success; a delegate that
// handles `loginVellSuccess` or `loginVellCancel` closes it instead.
//
// Split: NvVellAccountSettingViewController.cpp (pages, actions),
// NvVellAccountSettingViewControllerLogin.cpp (verification, outcomes, logout).
#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Sync/NvVellAccountSettingViewControllerDelegate.h"
#include "Classes/UI/Sync/PBSyncLoginWaitingView.h"
#include "Classes/UI/Sync/VellABVellLoginDelegate.h"
#include "Classes/UI/Sync/VellOstrelVerifyImageLoader.h"
#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"
#include "Platform/UI/TextField.h"

namespace pf {
struct Notification;
}

class NvVellAccountSettingViewController : public NvCommonController,
                                           public pf::ui::TableViewDataSource,
                                           public pf::ui::TableViewDelegate,
                                           public pf::ui::AlertViewDelegate,
                                           public pf::ui::ActionSheetDelegate,
                                           public VellABVellLoginDelegate {
public:
    static constexpr int kChangeSheetTag = 10004;
    static constexpr int kVerifyAlertTag = 10005;
    static constexpr int kVerifyFieldTag = 10006;
    static constexpr int kVerifyButtonTag = 10007;
    static constexpr int kLogoutSheetTag = 10008;
    static constexpr const char* kAgreementSetting = "VellAgreementURL";

    NvVellAccountSettingViewController();
    ~NvVellAccountSettingViewController() override;

    const std::optional<std::string>& vellUin() const { return vellUin_; }
    void setVellUin(const std::optional<std::string>& uin) { vellUin_ = uin; }
    bool isNeedCheckCurrentLoginState() const { return _isNeedCheckCurrentLoginState; }
    void setIsNeedCheckCurrentLoginState(bool on) { _isNeedCheckCurrentLoginState = on; }
    bool startWithVerifyView() const { return _startWithVerifyView; }
    void setStartWithVerifyView(bool on) { _startWithVerifyView = on; }
    void setDelegate(std::weak_ptr<NvVellAccountSettingViewControllerDelegate> d) { delegate_ = std::move(d); }

    void loadView() override;

    void loadViewWithAnimated(bool animated);
    void loadGuideViewWithAnimated(bool animated);
    void loadUnverifyViewWithAnimated(bool animated);
    void loadVerifyViewWithAnimated(bool animated);

    void onActiveClick();
    void comformButtonClicked();
    void protocolButtonClicked();
    void verifyButtonClicked();
    void changeVellUin();
    void logout();
    void backButtonClicked();
    void logoutAccountAction();
    static void showAlertViewWithTitleMessage(const std::string& title, const std::string& message);

    void loginSuccess(const pf::Notification& notification);
    void loginFailed(const pf::Notification& notification);
    void loginNeedOstrelPassword(const pf::Notification& notification);
    void receievedLoginNeedVerifyNotification(const pf::Notification& notification);
    void loginSucceeded() override;
    void loginFailedWithMsg(const std::string& message) override;
    // Only the overlay goes.
    void loginCancelled() override;
    // The verify-code alert for the picture at the address.
    void loginNeedVerifyCodeWithURL(const std::string& url) override;
    // A login that still needs the sync password verifies the number all the same.
    void loginNeedOstrelPassword() override { loginSucceeded(); }
    void loginFailedWithWrongPassword() override;

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void actionSheetClickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return _isLogin ? 1 : 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }

    bool isLogin() const { return _isLogin; }
    const std::shared_ptr<pf::ui::TextField>& usernameTextField() const { return _usernameTextField; }
    const std::shared_ptr<pf::ui::TextField>& passwordTextField() const { return _passwordTextField; }
    const std::shared_ptr<pf::ui::Button>& activeButton() const { return _activeButton; }
    const std::shared_ptr<pf::ui::Button>& agreeButton() const { return agreeButton_; }
    const std::shared_ptr<PBSyncLoginWaitingView>& waitingAlertView() const { return _waitingAlertView; }
    const std::string& verifyCode() const { return _verifyCode; }
    // Which page shows: 0 guide, 1 form, 2 verified.
    int page() const { return page_; }

private:
    std::shared_ptr<NvVellAccountSettingViewController> self() {
        return sharedAs<NvVellAccountSettingViewController>();
    }
    void showVerifyCodeAlert(const std::string& message, const std::string& url);
    std::shared_ptr<pf::ui::View> newPage(bool animated, pf::ui::ViewAnimationTransition transition);
    void startLogin(const std::optional<std::string>& code);
    void closeScreen();
    void waitTimedOut();
    static std::shared_ptr<pf::ui::Button> styledButton(const std::string& title, const pf::gfx::Rect& frame);

    bool _isLogin = false;
    bool _startWithVerifyView = false;
    bool _isNeedCheckCurrentLoginState = true;
    std::optional<std::string> vellUin_;
    std::weak_ptr<NvVellAccountSettingViewControllerDelegate> delegate_;
    std::string _verifyCode;
    // A login this screen started is running.
    bool pending_ = false;
    std::shared_ptr<pf::ui::TextField> _usernameTextField, _passwordTextField;
    std::shared_ptr<pf::ui::Button> _activeButton, agreeButton_;
    std::shared_ptr<pf::ui::View> _contentView;
    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<PBSyncLoginWaitingView> _waitingAlertView;
    std::shared_ptr<VellOstrelVerifyImageLoader> verifyImageLoader_;
    int page_ = 0;
};
