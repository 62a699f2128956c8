#pragma once
// The messenger-number form of the login screen: a grouped table (its data source; the screen
// is its delegate) with the advice row in mode 0 and the number and password rows, and the
// login footer. The typed texts live in `account` and `password`, cut to 11 and 16 characters
// as they are typed; the login button is enabled exactly while both hold text. The fields are
// rebuilt from these texts on every reload.
#include <memory>
#include <string>

#include "Classes/UI/Sync/VellOstrelVellLoginFooterView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

namespace pf {
struct Notification;
}

class VellOstrelVellLoginView : public pf::ui::View, public pf::ui::TableViewDataSource {
public:
    static constexpr int kAccountFieldTag = 10001;
    static constexpr int kPasswordFieldTag = 10002;
    static constexpr size_t kMaxAccountLength = 11;
    static constexpr size_t kMaxPasswordLength = 16;

    explicit VellOstrelVellLoginView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    ~VellOstrelVellLoginView() override;
    static std::shared_ptr<VellOstrelVellLoginView> initWithFrameWithType(const pf::gfx::Rect& frame, int type);

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<VellOstrelVellLoginFooterView>& tableFooterView() const { return _tableFooterView; }
    std::string& account() { return _account; }
    std::string& password() { return _password; }
    const std::shared_ptr<pf::ui::Button>& loginButton() const { return _tableFooterView->loginButton(); }
    int type() const { return _type; }

    // Gives the table its full height back and rebuilds the fields, so the keyboard goes.
    void resignFirstResponder();
    // Focuses the number field.
    void becomeFirstResponder();
    void refleshLoginButtonState();

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 2; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;

    void textFieldTextDidChange(const pf::Notification& notification);
    void textFieldTextDidBeginEditing(const pf::Notification& notification);

private:
    std::shared_ptr<pf::ui::TextField> ownField(const pf::Notification& notification) const;
    std::shared_ptr<pf::ui::TableViewCell> fieldCell(bool password);

    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<VellOstrelVellLoginFooterView> _tableFooterView;
    std::string _account;
    std::string _password;
    int _type = 0;
};
