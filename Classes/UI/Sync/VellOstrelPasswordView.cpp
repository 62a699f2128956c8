#include "Classes/UI/Sync/VellOstrelPasswordView.h"

#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/TextField.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

std::shared_ptr<VellOstrelPasswordView> VellOstrelPasswordView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelPasswordView>(frame);
    view->build();
    return view;
}

void VellOstrelPasswordView::build() {
    _inputTextFields = std::make_shared<TextField>(Rect{0, 0, 1, 1});
    _inputTextFields->setHidden(true);
    _inputTextFields->setKeyboardType(KeyboardType::NumberPad);
    _inputTextFields->setDelegate(sharedAs<VellOstrelPasswordView>());
    addSubview(_inputTextFields);

    const double side = bounds().height();
    const double gap = (bounds().width() - _numOfPasswords * side) / (_numOfPasswords + 1);
    for (int i = 0; i < _numOfPasswords; ++i) {
        auto box = std::make_shared<TextField>(Rect{gap + i * (side + gap), 0, side, side});
        box->setUserInteractionEnabled(false);
        box->setSecureTextEntry(true);
        box->setFont(pf::gfx::Font::systemFontOfSize(23));
        box->setTextAlignment(pf::gfx::TextAlignment::Center);
        box->setContentVerticalAlignment(ContentVerticalAlignment::Center);
        box->setBorderStyle(TextBorderStyle::Bezel);
        box->setBackgroundColor(Color::whiteColor());
        addSubview(box);
        _passwordTextFields.push_back(box);
    }
}

bool VellOstrelPasswordView::becomeFirstResponder() {
    pf::RunLoop::main().performAfterDelay(pf::Action(sharedAs<VellOstrelPasswordView>(), &VellOstrelPasswordView::focusInput),
                                          {}, 0.5);
    return true;
}

void VellOstrelPasswordView::touchesBeganWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesBeganWithEvent(touches, event);
    pf::RunLoop::main().performAfterDelay(pf::Action(sharedAs<VellOstrelPasswordView>(), &VellOstrelPasswordView::focusInput),
                                          {}, 0.1);
}

void VellOstrelPasswordView::focusInput() { _inputTextFields->becomeFirstResponder(); }

std::string VellOstrelPasswordView::password() const { return _inputTextFields->text(); }

void VellOstrelPasswordView::clearPassword() {
    _inputTextFields->setText("");
    for (const auto& box : _passwordTextFields) box->setText("");
}

bool VellOstrelPasswordView::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, pf::gfx::Range,
                                                                                     const std::string& replacement) {
    const size_t typed = pf::Text::utf16Length(field.text());
    if (replacement.empty()) {
        if (typed > 0 && typed <= _passwordTextFields.size()) _passwordTextFields[typed - 1]->setText("");
        return true;
    }
    // Typing (or a pasted run of digits) past the last box is refused whole.
    const size_t added = pf::Text::utf16Length(replacement);
    if (typed + added > size_t(_numOfPasswords)) return false;
    for (size_t i = 0; i < added; ++i)
        _passwordTextFields[typed + i]->setText(pf::Text::utf16Substring(replacement, i, 1));
    if (typed + added == size_t(_numOfPasswords))
        pf::RunLoop::main().performAfterDelay(
            pf::Action(sharedAs<VellOstrelPasswordView>(), &VellOstrelPasswordView::tellFinished), {}, 0.05);
    return true;
}

void VellOstrelPasswordView::tellFinished() {
    if (auto d = passwordDelegate_.lock()) d->finishInputPassword(*this);
}
