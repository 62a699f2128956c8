/*
 * Puts a password field into a two-button alert and passes the outcome to a login delegate. The
 * alert acts as its own AlertViewDelegate, which lets it focus the field once presented and report
 * after it is dismissed. That link is made in the factory method, so an alert built by the
 * constructor alone does not report.
 */
#include "Classes/UI/Sync/VellOstrelLoginAlertView.h"

#include "Platform/Core/Bundle.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;

// The delegate stays empty here because no shared_ptr to the object exists yet during
// construction. The button order matters: cancel is 0 and confirm is 1 in
// alertViewDidDismissWithButtonIndex.
VellOstrelLoginAlertView::VellOstrelLoginAlertView(const std::string& title, const std::string& message)
    : AlertView(title, message, {}, pf::Bundle::localizedString("取消"),
                std::vector<std::string>{pf::Bundle::localizedString("确定")}) {}

std::shared_ptr<VellOstrelLoginAlertView> VellOstrelLoginAlertView::initWithTitleMessagePlaceholderDelegate(
    const std::string& title, const std::string& message, const std::string& placeholder,
    std::weak_ptr<VellOstrelLoginAlertViewDelegate> delegate) {
    auto alert = std::make_shared<VellOstrelLoginAlertView>(title, message);
    alert->setDelegate(std::static_pointer_cast<AlertViewDelegate>(alert));
    alert->setLoginDelegate(std::move(delegate));
    alert->setPlaceholder(placeholder);
    return alert;
}

// The field is made on the first call and kept, so a placeholder set later does not reach it.
void VellOstrelLoginAlertView::show() {
    if (!_textField) {
        // In before the box shows, so it rises above the keyboard the field brings.
        _textField = std::make_shared<TextField>(pf::gfx::Rect{15, 40, 255, 32});
        _textField->setContentVerticalAlignment(ContentVerticalAlignment::Center);
        _textField->setBackgroundColor(pf::gfx::Color::whiteColor());
        _textField->setClearButtonMode(TextFieldViewMode::WhileEditing);
        _textField->setKeyboardType(KeyboardType::Default);
        _textField->setPlaceholder(placeholder_);
        _textField->setBorderStyle(TextBorderStyle::RoundedRect);
        _textField->setSecureTextEntry(true);
        addSubview(_textField);
    }
    AlertView::show();
}

void VellOstrelLoginAlertView::dismissWithClickedButtonIndexAnimated(int index, bool animated) {
    AlertView::dismissWithClickedButtonIndexAnimated(index, animated);
    if (_textField) _textField->resignFirstResponder();
}

void VellOstrelLoginAlertView::didPresentAlertView(AlertView&) {
    if (_textField) _textField->becomeFirstResponder();
}

// Without a login delegate the result is dropped, and an index other than 0 or 1 reports nothing.
// An alert without a field confirms with an empty password.
void VellOstrelLoginAlertView::alertViewDidDismissWithButtonIndex(AlertView&, int index) {
    auto delegate = loginDelegate();
    if (!delegate) return;
    if (index == 0) delegate->loginAlertViewDidClickCancel(*this);
    else if (index == 1) delegate->loginAlertViewDidClickOKWithPassword(*this, _textField ? _textField->text() : "");
}
