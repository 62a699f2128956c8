#pragma once
// A grey form for a messenger number and its password: a three-row table (number, password,
// an empty row), the verify button, the agreement check box (checked at first) with its text
// and the agreement link. The texts are kept as they are typed; a new number empties the
// password. The verify button is enabled only for a number of at least 10000 and at most 16
// characters, a password and a checked box.
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"
#include "Platform/UI/View.h"

namespace pf {
struct Notification;
}
namespace pf::ui {
class Button;
class TextField;
}  // namespace pf::ui

class NvVellAccountLoginView : public pf::ui::View,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate {
public:
    static constexpr int kAccountFieldTag = 10001;
    static constexpr int kPasswordFieldTag = 10002;
    static constexpr size_t kMaxAccountLength = 16;

    explicit NvVellAccountLoginView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    ~NvVellAccountLoginView() override;
    static std::shared_ptr<NvVellAccountLoginView> create(const pf::gfx::Rect& frame);

    const std::string& account() const { return account_; }
    const std::string& password() const { return password_; }
    void setAccount(const std::optional<std::string>& account);
    void setPassword(const std::optional<std::string>& password);
    bool isAgreeService() const;
    // A field of the number and password rows of the messenger-number forms.
    static std::shared_ptr<pf::ui::TextField> newFormField();
    void resetVerifyButtonEnable();
    // Redraws the table, so the fields give up the keyboard.
    void resignFirstResponder();

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<pf::ui::Button>& verifyButton() const { return verifyButton_; }
    const std::shared_ptr<pf::ui::Button>& checkBox() const { return checkBox_; }
    const std::shared_ptr<pf::ui::Button>& protocolButton() const { return protocolButton_; }

    void layoutSubviews() override;
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 3; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }

    void textFieldTextDidChange(const pf::Notification& notification);

private:
    void build();
    void checkBoxClicked();

    std::shared_ptr<pf::ui::TableView> tableView_;
    std::shared_ptr<pf::ui::Button> verifyButton_, checkBox_, protocolButton_;
    std::string account_, password_;
};
