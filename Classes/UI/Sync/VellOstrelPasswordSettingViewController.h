#pragma once
// The sync-password screen ("设置通讯录密码"): after a messenger login whose account has no
// separate sync password, the user sets one (6 to 16 characters, typed twice) or skips.
// A call the engine refuses at once, without a notice, ends the wait with an error.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"
#include "Platform/UI/TextField.h"

namespace pf {
struct Notification;
}

class VellOstrelPasswordSettingViewController : public VellOstrelBaseViewController,
                                                public pf::ui::TableViewDataSource,
                                                public pf::ui::TableViewDelegate {
public:
    static constexpr size_t kMinLength = 6;
    static constexpr size_t kMaxLength = 16;

    ~VellOstrelPasswordSettingViewController() override;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void setPasswordButtonPressed();
    void ignoreButtonPressed();
    void handleSetOstrelPasswordFailedWithErrorCode(int code);
    void receievedSetOstrelPasswordSuccessNotification(const pf::Notification& notification);
    void receievedSetOstrelPasswordFailedNotification(const pf::Notification& notification);
    void textFieldTextDidChange(const pf::Notification& notification);
    void textFieldTextDidBeginEditing(const pf::Notification& notification);

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }
    double tableViewHeightForFooterInSection(pf::ui::TableView&, int) override { return 160; }
    std::shared_ptr<pf::ui::View> tableViewViewForFooterInSection(pf::ui::TableView&, int) override;

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<pf::ui::TextField>& passwordTextField() const { return _passwordTextField; }
    const std::shared_ptr<pf::ui::TextField>& ensurePasswordTextField() const { return _ensurePasswordTextField; }
    const std::shared_ptr<pf::ui::Button>& setPasswordButton() const { return _setPasswordButton; }
    const std::shared_ptr<VellOstrelLoginWaitingView>& loginWaitingView() const { return _loginWaitingView; }

private:
    std::shared_ptr<VellOstrelPasswordSettingViewController> self() {
        return sharedAs<VellOstrelPasswordSettingViewController>();
    }
    bool isOwnField(const pf::Notification& notification) const;
    void refleshSetPasswordButtonState();
    void waitTimedOut();

    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<pf::ui::TextField> _passwordTextField;
    std::shared_ptr<pf::ui::TextField> _ensurePasswordTextField;
    std::shared_ptr<pf::ui::Button> _setPasswordButton;
    std::shared_ptr<pf::ui::Button> ignoreButton_;
    std::shared_ptr<VellOstrelLoginWaitingView> _loginWaitingView;
    bool answered_ = false;
};
