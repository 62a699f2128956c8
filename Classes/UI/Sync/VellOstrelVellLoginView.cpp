#include "Classes/UI/Sync/VellOstrelVellLoginView.h"

#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// Cuts the field's text to `max` characters; true when it was longer.
bool cutField(TextField& field, size_t max) {
    if (pf::Text::utf16Length(field.text()) <= max) return false;
    field.setText(pf::Text::utf16Substring(field.text(), 0, max));
    return true;
}

}  // namespace

VellOstrelVellLoginView::~VellOstrelVellLoginView() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<VellOstrelVellLoginView> VellOstrelVellLoginView::initWithFrameWithType(const Rect& frame, int type) {
    auto form = std::make_shared<VellOstrelVellLoginView>(frame);
    form->_type = type;
    form->setBackgroundColor(Color::clearColor());
    auto& table = form->_tableView;
    table = std::make_shared<TableView>(Rect{0, 0, 320, frame.height()}, TableViewStyle::Grouped);
    table->setBackgroundColor(Color::clearColor());
    table->setBackgroundView(nullptr);
    table->setSectionFooterHeight(0);
    table->setScrollEnabled(true);
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(form));
    form->_tableFooterView = VellOstrelVellLoginFooterView::create(Rect{0, 0, 320, type == 0 ? 86.0 : 60.0});
    table->setTableFooterView(form->_tableFooterView);
    form->addSubview(table);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(form, &VellOstrelVellLoginView::textFieldTextDidChange, TextField::kTextDidChangeNotification);
    center.addObserver(form, &VellOstrelVellLoginView::textFieldTextDidBeginEditing,
                       TextField::kTextDidBeginEditingNotification);
    return form;
}

int VellOstrelVellLoginView::tableViewNumberOfRowsInSection(TableView&, int section) {
    if (section == 0) return _type == 0 ? 1 : 0;
    return 2;
}

std::shared_ptr<TableViewCell> VellOstrelVellLoginView::tableViewCellForRowAtIndexPath(TableView&, IndexPath path) {
    if (path.section == 1) return fieldCell(path.row == 1);
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "AdviseCell");
    cell->textLabel()->setText(pf::Bundle::localizedString("nsAdviseMobileAccount"));
    cell->textLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(16));
    cell->textLabel()->setTextColor(Color::colorWithRGB255(51, 51, 51));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

std::shared_ptr<TableViewCell> VellOstrelVellLoginView::fieldCell(bool password) {
    auto cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Default, password ? "PasswordCell" : "AccountCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setCellTypeWithHeight(password ? 2 : 0, 44);
    cell->setNickNameLabel(password ? "Vell密码 :" : "Vell号码 :");
    cell->setNickNameLabelWidth(90);
    auto field = std::make_shared<TextField>(Rect{110, 0, 180, 44});
    field->setFont(pf::gfx::Font::systemFontOfSize(15));
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setBackgroundColor(Color::clearColor());
    if (password) {
        field->setPlaceholder("请输入Vell密码");
        field->setSecureTextEntry(true);
        field->setTag(kPasswordFieldTag);
        field->setText(_password);
    } else {
        field->setPlaceholder("请输入Vell号");
        field->setKeyboardType(KeyboardType::NumberPad);
        field->setTag(kAccountFieldTag);
        field->setText(_account);
    }
    cell->contentView()->addSubview(field);
    return cell;
}

std::shared_ptr<TextField> VellOstrelVellLoginView::ownField(const pf::Notification& notification) const {
    auto field = notification.object.object<TextField>();
    if (!field || !field->isDescendantOfView(this)) return nullptr;
    if (field->tag() != kAccountFieldTag && field->tag() != kPasswordFieldTag) return nullptr;
    return field;
}

void VellOstrelVellLoginView::textFieldTextDidChange(const pf::Notification& notification) {
    auto field = ownField(notification);
    if (!field) return;
    if (field->tag() == kAccountFieldTag) {
        cutField(*field, kMaxAccountLength);
        _account = field->text();
    } else {
        cutField(*field, kMaxPasswordLength);
        _password = field->text();
    }
    refleshLoginButtonState();
}

void VellOstrelVellLoginView::textFieldTextDidBeginEditing(const pf::Notification& notification) {
    if (!ownField(notification)) return;
    _tableView->setFrame(Rect{0, 0, 320, 200});
    _tableView->scrollToRowAtIndexPathAtScrollPositionAnimated({1, 1}, TableViewScrollPosition::Top, true);
}

void VellOstrelVellLoginView::refleshLoginButtonState() { loginButton()->setEnabled(!_account.empty() && !_password.empty()); }

void VellOstrelVellLoginView::resignFirstResponder() {
    for (int tag : {kAccountFieldTag, kPasswordFieldTag})
        if (auto field = _tableView->viewWithTag(tag)) field->resignFirstResponder();
    _tableView->setFrame(Rect{0, 0, 320, bounds().height()});
    _tableView->reloadData();
    _tableView->setContentOffsetAnimated({0, 0}, false);
}

void VellOstrelVellLoginView::becomeFirstResponder() {
    _tableView->layoutIfNeeded();
    if (auto field = _tableView->viewWithTag(kAccountFieldTag)) field->becomeFirstResponder();
}
