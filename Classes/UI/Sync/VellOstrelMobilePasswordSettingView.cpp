#include "Classes/UI/Sync/VellOstrelMobilePasswordSettingView.h"

#include <algorithm>

#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

VellOstrelMobilePasswordSettingView::~VellOstrelMobilePasswordSettingView() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

std::string VellOstrelMobilePasswordSettingView::textWithoutBlanksWhenTrailing(const std::string& text) {
    if (!text.ends_with(' ')) return text;
    std::string out = text;
    std::erase(out, ' ');
    return out;
}

std::shared_ptr<TextField> VellOstrelMobilePasswordSettingView::makePasswordField(const Rect& frame,
                                                                                 const std::string& placeholder) {
    auto field = std::make_shared<TextField>(frame);
    field->setFont(pf::gfx::Font::systemFontOfSize(15));
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setSecureTextEntry(true);
    field->setBackgroundColor(Color::clearColor());
    field->setPlaceholder(placeholder);
    return field;
}

std::shared_ptr<VellOstrelMobilePasswordSettingView> VellOstrelMobilePasswordSettingView::initWithFrameWithViewType(
    const Rect& frame, int type) {
    auto form = std::make_shared<VellOstrelMobilePasswordSettingView>(frame);
    form->_type = type;
    form->setBackgroundColor(Color::clearColor());
    auto& table = form->_tableView;
    table = std::make_shared<TableView>(Rect{0, 0, frame.width(), frame.height()}, TableViewStyle::Grouped);
    table->setBackgroundColor(Color::clearColor());
    table->setBackgroundView(nullptr);
    table->setSectionFooterHeight(15);
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(form));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(form));
    auto footer = std::make_shared<View>(Rect{0, 0, 320, 44});
    auto& next = form->_nextStepButton;
    next = Button::buttonWithType(ButtonType::Custom);
    next->setFrame(Rect{10, 0, 300, 44});
    next->setTitleForState(pf::Bundle::localizedString("nsPasswordSettingNextStepButton"), ControlState::Normal);
    next->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(18));
    UIButtonStyle::installLoginStyle(*next);
    next->setEnabled(false);
    footer->addSubview(next);
    table->setTableFooterView(footer);
    form->addSubview(table);
    pf::NotificationCenter::defaultCenter().addObserver(form, &VellOstrelMobilePasswordSettingView::textFieldTextDidChange,
                                                        TextField::kTextDidChangeNotification);
    return form;
}

std::shared_ptr<TableViewCell> VellOstrelMobilePasswordSettingView::tableViewCellForRowAtIndexPath(TableView&,
                                                                                                  IndexPath path) {
    const bool ensure = path.row == 1;
    auto cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Default, ensure ? "EnsureCell" : "PasswordCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setCellTypeWithHeight(ensure ? 2 : 0, 44);
    const char* placeholder = ensure        ? "nsMobileEnsurePasswordSettingPlacehold"
                              : _type == 2 ? "nsMobilePasswordSettingPlacehold_Reset"
                                           : "nsMobilePasswordSettingPlacehold_Register";
    auto field = makePasswordField(Rect{20, 0, 280, 44}, pf::Bundle::localizedString(placeholder));
    field->setText(ensure ? _ensurePassword : _password);
    field->setTag(ensure ? kEnsurePasswordFieldTag : kPasswordFieldTag);
    cell->contentView()->addSubview(field);
    return cell;
}

void VellOstrelMobilePasswordSettingView::textFieldTextDidChange(const pf::Notification& notification) {
    auto field = notification.object.object<TextField>();
    if (!field || !field->isDescendantOfView(this)) return;
    const std::string text = textWithoutBlanksWhenTrailing(field->text());
    if (text != field->text()) field->setText(text);
    if (field->tag() == kPasswordFieldTag) _password = text;
    else if (field->tag() == kEnsurePasswordFieldTag) _ensurePassword = text;
    refleshNextButtonState();
}

void VellOstrelMobilePasswordSettingView::refleshNextButtonState() {
    _nextStepButton->setEnabled(!_password.empty() && !_ensurePassword.empty());
}
