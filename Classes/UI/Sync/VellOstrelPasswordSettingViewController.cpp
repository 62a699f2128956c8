/*
 * Lets the user set a password for the contacts account or skip the step. The table's cells create
 * the two text fields, and the text notifications keep the confirm button's state in line with
 * them. Pressing it checks the texts, shows the waiting view and hands the password to the engine,
 * whose answer arrives as a notification or as an immediate refusal. answered_ links the press
 * with the handlers, so that one attempt is not reported twice. Success and skipping both pop the
 * screen, while failures go through handleSetOstrelPasswordFailedWithErrorCode.
 */
#include "Classes/UI/Sync/VellOstrelPasswordSettingViewController.h"

#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/UI/Contacts/NvTableViewCustomCell.h"
#include "Classes/UI/Sync/VellOstrelMobilePasswordSettingView.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

// The result code that a success notification must carry to count as success; with any other code
// it is handled as a failure.
constexpr int kPasswordSet = 20001;
// Used by waitTimedOut, where no notification has delivered a code.
constexpr int kNetworkFailure = 1;
// The text shown when the engine holds no session to set the password for.
constexpr int kSessionMissing = 206;

// y is measured inside the container that tableViewViewForFooterInSection builds, not in the
// footer or the table.
std::shared_ptr<Button> footerButton(const std::string& title, double y) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect{10, y, 300, 44});
    button->setTitleForState(title, ControlState::Normal);
    return button;
}

}  // namespace

// The screen may be destroyed before loadView has created the waiting view, hence the test.
VellOstrelPasswordSettingViewController::~VellOstrelPasswordSettingViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (_loginWaitingView) _loginWaitingView->dismiss();
}

void VellOstrelPasswordSettingViewController::loadView() {
    VellOstrelBaseViewController::loadView();
    setTitle("设置通讯录密码");
    _loginWaitingView = VellOstrelLoginWaitingView::create(Screen::mainScreen().bounds());
    // Set once here, since this screen waits for one kind of request only.
    _loginWaitingView->setAlertText("设置中...");
    _loginWaitingView->setTimeoutAction(pf::Action(self(), &VellOstrelPasswordSettingViewController::waitTimedOut));
    _tableView = std::make_shared<TableView>(Rect{0, 0, 320, 416}, TableViewStyle::Grouped);
    _tableView->setBackgroundColor(Color::clearColor());
    _tableView->setBackgroundView(nullptr);
    _tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    _tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self()));
    _tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self()));
    view()->addSubview(_tableView);

    // Both buttons are made once and kept as members, so the enabled state and the actions survive
    // when the table asks for its footer again.
    _setPasswordButton = footerButton("确定", 0);
    _setPasswordButton->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(18));
    UIButtonStyle::installLoginStyle(*_setPasswordButton);
    // Matches the empty fields at the start; refleshSetPasswordButtonState takes over from the
    // first change of text.
    _setPasswordButton->setEnabled(false);
    _setPasswordButton->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelPasswordSettingViewController::setPasswordButtonPressed), ControlEvent::TouchUpInside);
    // The first button covers 0 to 44, so 54 leaves a gap of 10. This one ends at 98, inside the
    // container's height of 100.
    ignoreButton_ = footerButton("跳过", 54);
    UIButtonStyle::setGrayStyle(*ignoreButton_);
    ignoreButton_->addTargetActionForControlEvents(
        pf::Action(self(), &VellOstrelPasswordSettingViewController::ignoreButtonPressed), ControlEvent::TouchUpInside);
}

// Makes new containers on each call but places the same two buttons in them. The inner container
// ends at 10 + 100 = 110 of the footer's 160.
std::shared_ptr<View> VellOstrelPasswordSettingViewController::tableViewViewForFooterInSection(TableView&, int) {
    auto footer = std::make_shared<View>(Rect{0, 0, 320, 160});
    // Tall enough for both buttons, so the second one can be touched.
    auto buttons = std::make_shared<View>(Rect{0, 10, 320, 100});
    buttons->addSubview(_setPasswordButton);
    buttons->addSubview(ignoreButton_);
    footer->addSubview(buttons);
    return footer;
}

// Row 1 is the confirmation and any other row the password. Each call makes a new field and points
// the member at it, so the checks and isOwnField work with the field made last for that row.
std::shared_ptr<TableViewCell> VellOstrelPasswordSettingViewController::tableViewCellForRowAtIndexPath(TableView&,
                                                                                                      IndexPath path) {
    const bool ensure = path.row == 1;
    auto cell = NvTableViewCustomCell::initWithStyle(TableViewCellStyle::Default, ensure ? "EnsureCell" : "PasswordCell");
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    cell->setCellTypeWithHeight(ensure ? 2 : 0, 44);
    auto field = VellOstrelMobilePasswordSettingView::makePasswordField(
        Rect{20, 0, 280, 44},
        pf::Bundle::localizedString(ensure ? "nsMobileEnsurePasswordSettingPlacehold"
                                           : "nsMobilePasswordSettingPlacehold_Register"));
    if (ensure) {
        // Returning to the confirmation keeps what was typed there, so it can be corrected instead
        // of typed again.
        field->setClearsOnBeginEditing(false);
        _ensurePasswordTextField = field;
    } else {
        _passwordTextField = field;
    }
    cell->contentView()->addSubview(field);
    return cell;
}

void VellOstrelPasswordSettingViewController::viewWillAppear(bool animated) {
    VellOstrelBaseViewController::viewWillAppear(animated);
    auto& center = pf::NotificationCenter::defaultCenter();
    // Drops registrations left from an earlier appearance, so that one notification does not run a
    // handler twice.
    center.removeObserver(this);
    center.addObserver(self(), &VellOstrelPasswordSettingViewController::receievedSetOstrelPasswordSuccessNotification,
                       kNotificationOstrelEngineLoginSetOstrelPasswordSuccess);
    center.addObserver(self(), &VellOstrelPasswordSettingViewController::receievedSetOstrelPasswordFailedNotification,
                       kNotificationOstrelEngineLoginSetOstrelPasswordFailed);
    // The two text notifications are registered without naming a field, so their handlers sort out
    // foreign fields through isOwnField.
    center.addObserver(self(), &VellOstrelPasswordSettingViewController::textFieldTextDidChange,
                       TextField::kTextDidChangeNotification);
    center.addObserver(self(), &VellOstrelPasswordSettingViewController::textFieldTextDidBeginEditing,
                       TextField::kTextDidBeginEditingNotification);
}

void VellOstrelPasswordSettingViewController::viewDidDisappear(bool animated) {
    VellOstrelBaseViewController::viewDidDisappear(animated);
    // From here until the next appearance, neither an answer of the engine nor a text change
    // reaches this screen.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// The null test matters before the cells exist: an object that is not a text field gives null,
// which would otherwise equal the still empty members and pass as an own field.
bool VellOstrelPasswordSettingViewController::isOwnField(const pf::Notification& notification) const {
    auto field = notification.object.object<TextField>();
    return field && (field == _passwordTextField || field == _ensurePasswordTextField);
}

void VellOstrelPasswordSettingViewController::textFieldTextDidChange(const pf::Notification& notification) {
    if (!isOwnField(notification)) return;
    auto field = notification.object.object<TextField>();
    const std::string text = VellOstrelMobilePasswordSettingView::textWithoutBlanksWhenTrailing(field->text());
    // Written back only when blanks were removed, so ordinary typing does not reset the field's
    // text. "ab c" stays as it is, while "ab c " becomes "abc".
    if (text != field->text()) field->setText(text);
    // Comes after the blanks are removed, so a field holding a single space counts as empty and
    // the button stays disabled.
    refleshSetPasswordButtonState();
}

void VellOstrelPasswordSettingViewController::textFieldTextDidBeginEditing(const pf::Notification& notification) {
    if (!isOwnField(notification)) return;
    // Shortens the table from 416 to 250 during editing, so its content can be scrolled within the
    // upper part of the screen.
    _tableView->setFrame(Rect{0, 0, 320, 250});
    _tableView->scrollToRowAtIndexPathAtScrollPositionAnimated({0, 1}, TableViewScrollPosition::Top, true);
}

void VellOstrelPasswordSettingViewController::refleshSetPasswordButtonState() {
    // The pointers are tested first because the fields do not exist until the table has asked for
    // both cells.
    _setPasswordButton->setEnabled(_passwordTextField && _ensurePasswordTextField && _passwordTextField->hasText() &&
                                   _ensurePasswordTextField->hasText());
}

// Checks the length first and equality second, so a password that is both too short and mistyped
// gives the length alert. Both alerts leave the fields and the shortened table as they are for
// another try.
void VellOstrelPasswordSettingViewController::setPasswordButtonPressed() {
    if (!_passwordTextField || !_ensurePasswordTextField) return;
    const std::string password = _passwordTextField->text();
    const size_t length = pf::Text::utf16Length(password);
    // Both limits are themselves allowed. The length is in UTF-16 units, so a Chinese character
    // counts as one.
    if (length < kMinLength || length > kMaxLength) {
        showLoginAlert(pf::Bundle::localizedString("nsMobilePasswordLengthWrong"));
        return;
    }
    if (password != _ensurePasswordTextField->text()) {
        showLoginAlert(pf::Bundle::localizedString("nsMobilePasswordSettingNotEqualLength"));
        return;
    }
    // Must come before the engine call: an answer posted during the call dismisses the view, and
    // showing it afterwards would leave it standing.
    _loginWaitingView->show();
    _passwordTextField->resignFirstResponder();
    _ensurePasswordTextField->resignFirstResponder();
    // Gives back the height taken when editing began, now that both fields have given up the
    // focus.
    _tableView->setFrame(Rect{0, 0, 320, 416});
    // Cleared before the call because a handler may run inside it. If the call returns true, the
    // answer is still awaited or has been handled; if it returns false with answered_ set, the
    // handler has already shown the failure. Only false with answered_ still clear goes on to the
    // lines below.
    answered_ = false;
    if (VellOstrelEngine::defaultOstrelEngine().setOstrelPassword(password) || answered_) return;
    // Refused at once without a notice: no session to set it for.
    _loginWaitingView->dismiss();
    handleSetOstrelPasswordFailedWithErrorCode(kSessionMissing);
}

void VellOstrelPasswordSettingViewController::receievedSetOstrelPasswordSuccessNotification(
    const pf::Notification& notification) {
    // Set even if the code turns out to be a failure, because the flag means that a notification
    // came, not that the password was set.
    answered_ = true;
    _loginWaitingView->dismiss();
    const int code = int(notification.userInfo[kNotificationOstrelEngineResultCodeKey].toInt());
    if (code != kPasswordSet) {
        handleSetOstrelPasswordFailedWithErrorCode(code);
        return;
    }
    // Reached with code 20001 alone; the screen closes without an alert.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void VellOstrelPasswordSettingViewController::receievedSetOstrelPasswordFailedNotification(
    const pf::Notification& notification) {
    // Tells setPasswordButtonPressed, should it still be inside the engine call, that this failure
    // is being reported here.
    answered_ = true;
    _loginWaitingView->dismiss();
    handleSetOstrelPasswordFailedWithErrorCode(int(notification.userInfo[kNotificationOstrelEngineResultCodeKey].toInt()));
}

// The common end of the failure paths: a failed notification, an unexpected success code, an
// immediate refusal and a timeout. The screen stays open, so the user can try again or skip.
void VellOstrelPasswordSettingViewController::handleSetOstrelPasswordFailedWithErrorCode(int code) {
    showLoginAlert(VellOstrelUtil::loginFailedReason(code));
}

// Leaves without calling the engine, so text already typed is dropped with the screen.
void VellOstrelPasswordSettingViewController::ignoreButtonPressed() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// answered_ stays unchanged here, as it is read only during the engine call in
// setPasswordButtonPressed, which is over by the time a wait runs out.
void VellOstrelPasswordSettingViewController::waitTimedOut() { handleSetOstrelPasswordFailedWithErrorCode(kNetworkFailure); }
