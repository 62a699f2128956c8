#pragma once
// The form of the password step: the new password and its confirmation in a grouped table
// (its data source) over the next button, which is enabled exactly while both hold text.
// A space typed at the end of a field removes every space of that field.
#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TableViewDelegate.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

namespace pf {
struct Notification;
}

class VellOstrelMobilePasswordSettingView : public pf::ui::View,
                                            public pf::ui::TableViewDataSource,
                                            public pf::ui::TableViewDelegate {
public:
    static constexpr int kPasswordFieldTag = 30001;
    static constexpr int kEnsurePasswordFieldTag = 30002;

    explicit VellOstrelMobilePasswordSettingView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    ~VellOstrelMobilePasswordSettingView() override;
    static std::shared_ptr<VellOstrelMobilePasswordSettingView> initWithFrameWithViewType(const pf::gfx::Rect& frame,
                                                                                       int type);

    // The password fields' rule: a text that ends with a space loses every space.
    static std::string textWithoutBlanksWhenTrailing(const std::string& text);
    // The secure field both password screens use.
    static std::shared_ptr<pf::ui::TextField> makePasswordField(const pf::gfx::Rect& frame, const std::string& placeholder);

    void refleshNextButtonState();
    const std::shared_ptr<pf::ui::Button>& nextStepButton() const { return _nextStepButton; }
    const std::string& password() const { return _password; }
    const std::string& ensurePassword() const { return _ensurePassword; }
    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }

    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int) override { return 2; }
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    double tableViewHeightForRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return 44; }

    void textFieldTextDidChange(const pf::Notification& notification);

private:
    int _type = 0;
    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<pf::ui::Button> _nextStepButton;
    std::string _password;
    std::string _ensurePassword;
};
