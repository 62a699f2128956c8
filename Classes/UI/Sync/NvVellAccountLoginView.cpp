#include "Classes/UI/Sync/NvVellAccountLoginView.h"

#include <cstdlib>

#include "Classes/UI/Setting/NvSettingTableViewCell.h"
#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

NvVellAccountLoginView::~NvVellAccountLoginView() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<NvVellAccountLoginView> NvVellAccountLoginView::create(const Rect& frame) {
    auto view = std::make_shared<NvVellAccountLoginView>(frame);
    view->build();
    return view;
}

void NvVellAccountLoginView::build() {
    auto self = sharedAs<NvVellAccountLoginView>();
    setBackgroundColor(Color::colorWithWhiteAlpha(0.93, 1));
    tableView_ = std::make_shared<TableView>(Rect{0, 0, bounds().width(), 160}, TableViewStyle::Grouped);
    tableView_->setScrollEnabled(false);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setBackgroundView(nullptr);
    tableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    addSubview(tableView_);

    verifyButton_ = Button::buttonWithType(ButtonType::Custom);
    verifyButton_->setFrame(Rect{10, 170, bounds().width() - 20, 44});
    verifyButton_->setTitleForState("验证", ControlState::Normal);
    verifyButton_->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    UIButtonStyle::installLoginStyle(*verifyButton_);
    addSubview(verifyButton_);

    auto& pool = ObrImagePool::defaultPool();
    checkBox_ = Button::buttonWithType(ButtonType::Custom);
    checkBox_->setFrame(Rect{14, 226, 24, 24});
    checkBox_->setImageForState(pool.IconImageForNameCache("ChatView/zr_signup_checkbox_1.png", true), ControlState::Normal);
    checkBox_->setImageForState(pool.IconImageForNameCache("ChatView/zr_signup_checkbox_2.png", true),
                                ControlState::Selected);
    checkBox_->setSelected(true);
    checkBox_->addTargetActionForControlEvents(pf::Action(self, &NvVellAccountLoginView::checkBoxClicked),
                                               ControlEvent::TouchUpInside);
    addSubview(checkBox_);
    auto agreed = std::make_shared<Label>(Rect{42, 228, 100, 20});
    agreed->setText("已经阅读并同意");
    agreed->setFont(pf::gfx::Font::boldSystemFontOfSize(14));
    agreed->setBackgroundColor(Color::clearColor());
    addSubview(agreed);
    protocolButton_ = Button::buttonWithType(ButtonType::Custom);
    protocolButton_->setFrame(Rect{142, 228, 170, 20});
    protocolButton_->setTitleForState("《软件许可及服务协议》", ControlState::Normal);
    protocolButton_->setTitleColorForState(Color::colorWithRGB255(40, 100, 200), ControlState::Normal);
    protocolButton_->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(14));
    addSubview(protocolButton_);

    pf::NotificationCenter::defaultCenter().addObserver(self, &NvVellAccountLoginView::textFieldTextDidChange,
                                                        TextField::kTextDidChangeNotification);
    resetVerifyButtonEnable();
}

std::shared_ptr<TableViewCell> NvVellAccountLoginView::tableViewCellForRowAtIndexPath(TableView&, IndexPath path) {
    auto cell = NvSettingTableViewCell::initWithStyle(TableViewCellStyle::Default, "cell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Color::whiteColor());
    cell->setCellTypeWithHeight(path.row, 44);
    cell->rightLabel()->setText("");
    if (path.row > 1) {
        cell->setNickNameLabel("");
        return cell;
    }
    const bool password = path.row == 1;
    cell->setNickNameLabel(password ? "Vell密码 :" : "Vell号码 :");
    cell->setNickNameLabelWidth(90);
    auto field = newFormField();
    if (password) {
        field->setTag(kPasswordFieldTag);
        field->setSecureTextEntry(true);
        field->setText(password_);
    } else {
        field->setTag(kAccountFieldTag);
        field->setKeyboardType(KeyboardType::NumberPad);
        field->setText(account_);
    }
    cell->contentView()->addSubview(field);
    return cell;
}

std::shared_ptr<TextField> NvVellAccountLoginView::newFormField() {
    auto field = std::make_shared<TextField>(Rect{110, 0, 180, 44});
    field->setFont(pf::gfx::Font::systemFontOfSize(16));
    field->setBackgroundColor(Color::clearColor());
    field->setContentVerticalAlignment(ContentVerticalAlignment::Center);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    return field;
}

void NvVellAccountLoginView::textFieldTextDidChange(const pf::Notification& notification) {
    auto field = notification.object.object<TextField>();
    if (!field || !field->isDescendantOfView(this)) return;
    if (field->tag() == kAccountFieldTag) {
        account_ = field->text();
        if (!password_.empty()) {
            password_.clear();
            tableView_->reloadRowsAtIndexPathsWithRowAnimation({{0, 1}}, TableViewRowAnimation::None);
        }
    } else if (field->tag() == kPasswordFieldTag) {
        password_ = field->text();
    }
    resetVerifyButtonEnable();
}

void NvVellAccountLoginView::setAccount(const std::optional<std::string>& account) {
    account_ = account.value_or("");
    tableView_->reloadData();
    resetVerifyButtonEnable();
}

void NvVellAccountLoginView::setPassword(const std::optional<std::string>& password) {
    password_ = password.value_or("");
    tableView_->reloadData();
    resetVerifyButtonEnable();
}

bool NvVellAccountLoginView::isAgreeService() const { return checkBox_->isSelected(); }

void NvVellAccountLoginView::checkBoxClicked() {
    checkBox_->setSelected(!checkBox_->isSelected());
    resetVerifyButtonEnable();
}

void NvVellAccountLoginView::resetVerifyButtonEnable() {
    // The number is read as its leading integer, as the phone's strings do.
    const bool number = std::strtoll(account_.c_str(), nullptr, 10) >= 10000 &&
                        pf::Text::utf16Length(account_) <= kMaxAccountLength;
    verifyButton_->setEnabled(number && !password_.empty() && isAgreeService());
}

void NvVellAccountLoginView::resignFirstResponder() {
    tableView_->reloadData();
    for (int tag : {kAccountFieldTag, kPasswordFieldTag})
        if (auto field = tableView_->viewWithTag(tag)) field->resignFirstResponder();
}

void NvVellAccountLoginView::layoutSubviews() {
    View::layoutSubviews();
    resetVerifyButtonEnable();
}
