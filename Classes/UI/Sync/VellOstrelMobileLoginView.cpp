#include "Classes/UI/Sync/VellOstrelMobileLoginView.h"

#include <random>

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Sync/VellOstrelBaseViewController.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// A fresh tag for each field built, so the form tells its own fields among every field.
int freshTag() {
    static std::mt19937 random{std::random_device{}()};
    return int(random() % 1000000000u) + 1;
}

}  // namespace

VellOstrelMobileLoginView::~VellOstrelMobileLoginView() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<VellOstrelMobileLoginView> VellOstrelMobileLoginView::initWithFrame(const Rect& frame) {
    auto form = std::make_shared<VellOstrelMobileLoginView>(frame);
    form->setBackgroundColor(Color::clearColor());
    auto& table = form->_tableView;
    table = std::make_shared<TableView>(Rect{0, 0, 320, frame.height()}, TableViewStyle::Grouped);
    table->setBackgroundColor(Color::clearColor());
    table->setBackgroundView(nullptr);
    table->setSectionHeaderHeight(6);
    table->setSectionFooterHeight(0);
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(form));
    form->_tableFooterView = VellOstrelMobileLoginFooterView::initWithFrame(Rect{0, 0, 320, 100});
    table->setTableFooterView(form->_tableFooterView);
    form->addSubview(table);
    auto box = form->_tableFooterView->agreeProtocolButton();
    box->addTargetActionForControlEvents(pf::Action(form, &VellOstrelMobileLoginView::agreeProtocolButtonPressed),
                                         ControlEvent::TouchUpInside);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(form, &VellOstrelMobileLoginView::textFieldTextDidChange, TextField::kTextDidChangeNotification);
    center.addObserver(form, &VellOstrelMobileLoginView::textFieldTextDidBeginEditing,
                       TextField::kTextDidBeginEditingNotification);
    return form;
}

bool VellOstrelMobileLoginView::isAcceptableMobileNumber(const std::string& number, const std::string& areaCode) {
    return pf::Text::utf16Length(number) > 10 || areaCode != kChinaCode;
}

void VellOstrelMobileLoginView::showMobileNumberWrongAlert() {
    VellOstrelBaseViewController::showLoginAlert("你输入的手机号码位数有误！");
}

double VellOstrelMobileLoginView::heightForHeaderInSection(int section) {
    return section == 0 ? 20 : TableViewDelegate::kUseDefault;
}

std::optional<std::string> VellOstrelMobileLoginView::mobileAccount() const {
    if (_areaCode.empty() || _mobileString.empty()) return std::nullopt;
    return _areaCode + _mobileString;
}

void VellOstrelMobileLoginView::setViewType(int type) {
    _viewType = type;
    if (type < 0 || type > 4) return;
    _tableFooterView->setFrame(Rect{0, 0, 320, 110});
    _tableView->setTableFooterView(_tableFooterView);
    _tableFooterView->setFooterViewType(type);
    _tableView->reloadData();
    refleshLoginButtonState();
}

int VellOstrelMobileLoginView::tableViewNumberOfRowsInSection(TableView&, int section) {
    if (section == 0) return 1;
    return isLoginType() ? 2 : 1;
}

std::shared_ptr<TableViewCell> VellOstrelMobileLoginView::tableViewCellForRowAtIndexPath(TableView&, IndexPath path) {
    if (path.section == 0) return countryCell();
    return fieldCell(path.row == 1);
}

std::shared_ptr<TableViewCell> VellOstrelMobileLoginView::countryCell() {
    auto cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Default, "CountryCell");
    cell->setCellTypeWithHeight(3, 44);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    auto title = std::make_shared<Label>(Rect{20, 0, 100, 44});
    title->setText("国家/地区");
    title->setFont(pf::gfx::Font::boldSystemFontOfSize(15));
    title->setTextColor(Color::colorWithRGB255(102, 102, 102));
    title->setBackgroundColor(Color::clearColor());
    cell->contentView()->addSubview(title);
    auto area = std::make_shared<Label>(Rect{110, 0, 160, 44});
    area->setText(_areaString);
    area->setFont(pf::gfx::Font::systemFontOfSize(15));
    area->setTextAlignment(pf::gfx::TextAlignment::Right);
    area->setBackgroundColor(Color::clearColor());
    cell->contentView()->addSubview(area);
    return cell;
}

std::shared_ptr<TableViewCell> VellOstrelMobileLoginView::fieldCell(bool password) {
    auto cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Default, password ? "PasswordCell" : "MobileCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setCellTypeWithHeight(!isLoginType() ? 3 : password ? 2 : 0, 44);
    auto field = std::make_shared<TextField>(Rect{20, 0, 280, 44});
    field->setFont(pf::gfx::Font::systemFontOfSize(15));
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setBackgroundColor(Color::clearColor());
    if (password) {
        field->setText(_passwordString);
        field->setPlaceholder(pf::Bundle::localizedString("nsMobilePasswordTextFieldPlacehold"));
        field->setSecureTextEntry(true);
        field->setClearsOnBeginEditing(false);
        _tagForMobilePasswordTextField = freshTag();
        field->setTag(_tagForMobilePasswordTextField);
    } else {
        field->setText(_mobileString);
        field->setPlaceholder(pf::Bundle::localizedString("nsMobileAccountTextFieldPlacehold"));
        field->setKeyboardType(KeyboardType::NumberPad);
        _tagForMobileTextField = freshTag();
        field->setTag(_tagForMobileTextField);
    }
    cell->contentView()->addSubview(field);
    return cell;
}

void VellOstrelMobileLoginView::layoutSubviews() {
    View::layoutSubviews();
    refleshLoginButtonState();
}

std::shared_ptr<TextField> VellOstrelMobileLoginView::ownField(const pf::Notification& notification) const {
    auto field = notification.object.object<TextField>();
    if (!field || !field->isDescendantOfView(this)) return nullptr;
    if (field->tag() != _tagForMobileTextField && field->tag() != _tagForMobilePasswordTextField) return nullptr;
    return field;
}

void VellOstrelMobileLoginView::textFieldTextDidChange(const pf::Notification& notification) {
    auto field = ownField(notification);
    if (!field) return;
    if (field->tag() == _tagForMobileTextField) {
        _mobileString = field->text();
    } else {
        if (pf::Text::utf16Length(field->text()) > kMaxPasswordLength)
            field->setText(pf::Text::utf16Substring(field->text(), 0, kMaxPasswordLength));
        _passwordString = field->text();
    }
    refleshLoginButtonState();
}

void VellOstrelMobileLoginView::textFieldTextDidBeginEditing(const pf::Notification& notification) {
    if (!ownField(notification)) return;
    _tableView->setFrame(Rect{0, 0, 320, 200});
    _tableView->scrollToRowAtIndexPathAtScrollPositionAnimated({1, 0}, TableViewScrollPosition::Top, true);
}

void VellOstrelMobileLoginView::refleshLoginButtonState() {
    const bool ticked = _tableFooterView->agreeProtocolButton()->isSelected();
    const bool enabled = !_mobileString.empty() && ticked && (!isLoginType() || !_passwordString.empty());
    _tableFooterView->loginButton()->setEnabled(enabled);
}

void VellOstrelMobileLoginView::agreeProtocolButtonPressed() {
    auto box = _tableFooterView->agreeProtocolButton();
    box->setSelected(!box->isSelected());
    _tableFooterView->refleshAgreeProtocolButtonImages();
    refleshLoginButtonState();
}

void VellOstrelMobileLoginView::resignFirstResponder() {
    for (int tag : {_tagForMobileTextField, _tagForMobilePasswordTextField})
        if (auto field = tag ? _tableView->viewWithTag(tag) : nullptr) field->resignFirstResponder();
    _tableView->setFrame(Rect{0, 0, 320, bounds().height()});
    _tableView->reloadData();
    _tableView->scrollToRowAtIndexPathAtScrollPositionAnimated({0, 0}, TableViewScrollPosition::Top, true);
}

void VellOstrelMobileLoginView::becomeFirstResponder() {
    _tableView->layoutIfNeeded();
    if (auto field = _tagForMobileTextField ? _tableView->viewWithTag(_tagForMobileTextField) : nullptr)
        field->becomeFirstResponder();
}
