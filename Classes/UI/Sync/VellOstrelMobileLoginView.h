#pragma once
// The mobile-number form: a grouped table (its data source; the showing screen is its
// delegate) with the country row and the number row, plus the password row in the login kinds
// 3 and 4, over the footer of VellOstrelMobileLoginFooterView. Kinds: 0 and 1 new account, 2
// password reset, 3 and 4 login. The typed texts and the chosen country live in the mutable
// strings, which screens edit in place; the password is cut to 16 characters as it is typed.
// The main button is enabled exactly while a number is typed, the terms box is ticked and, in
// the login kinds, a password is typed.
#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Sync/VellOstrelMobileLoginFooterView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

namespace pf {
struct Notification;
}

class VellOstrelMobileLoginView : public pf::ui::View, public pf::ui::TableViewDataSource {
public:
    static constexpr size_t kMaxPasswordLength = 16;
    static constexpr const char* kChinaCode = "+86";

    explicit VellOstrelMobileLoginView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    ~VellOstrelMobileLoginView() override;
    static std::shared_ptr<VellOstrelMobileLoginView> initWithFrame(const pf::gfx::Rect& frame);

    // The number rule of the mobile forms: more than 10 characters, or a calling code other
    // than "+86".
    static bool isAcceptableMobileNumber(const std::string& number, const std::string& areaCode);
    // The alert of a number the rule refuses.
    static void showMobileNumberWrongAlert();
    // The header heights the showing screens give the form's sections.
    static double heightForHeaderInSection(int section);

    void setViewType(int type);
    int viewType() const { return _viewType; }
    bool isLoginType() const { return _viewType == 3 || _viewType == 4; }
    void resignFirstResponder();
    void becomeFirstResponder();
    void refleshLoginButtonState();
    void agreeProtocolButtonPressed();

    const std::shared_ptr<pf::ui::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<VellOstrelMobileLoginFooterView>& tableFooterView() const { return _tableFooterView; }
    std::string& mobileString() { return _mobileString; }
    std::string& passwordString() { return _passwordString; }
    std::string& areaCode() { return _areaCode; }
    std::string& areaString() { return _areaString; }
    // The calling code followed by the number; nil when either is missing.
    std::optional<std::string> mobileAccount() const;
    int tagForMobileTextField() const { return _tagForMobileTextField; }
    int tagForMobilePasswordTextField() const { return _tagForMobilePasswordTextField; }

    int numberOfSectionsInTableView(pf::ui::TableView&) override { return 2; }
    // No row is ever deleted here, so a swipe offers no delete.
    bool tableViewCanEditRowAtIndexPath(pf::ui::TableView&, pf::ui::IndexPath) override { return false; }
    int tableViewNumberOfRowsInSection(pf::ui::TableView&, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableViewCellForRowAtIndexPath(pf::ui::TableView& table,
                                                                          pf::ui::IndexPath path) override;
    void layoutSubviews() override;

    void textFieldTextDidChange(const pf::Notification& notification);
    void textFieldTextDidBeginEditing(const pf::Notification& notification);

private:
    std::shared_ptr<pf::ui::TableViewCell> countryCell();
    std::shared_ptr<pf::ui::TableViewCell> fieldCell(bool password);
    std::shared_ptr<pf::ui::TextField> ownField(const pf::Notification& notification) const;

    std::shared_ptr<pf::ui::TableView> _tableView;
    std::shared_ptr<VellOstrelMobileLoginFooterView> _tableFooterView;
    int _viewType = 0;
    std::string _areaString = "中国(+86)";
    std::string _mobileString;
    std::string _passwordString;
    std::string _areaCode = kChinaCode;
    int _tagForMobileTextField = 0;
    int _tagForMobilePasswordTextField = 0;
};
