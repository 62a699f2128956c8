#pragma once
// A four-box PIN entry: four square secure boxes spread over the width show the digits, and a
// hidden 1 x 1 field on the number pad takes the typing. A fifth digit is refused, a deletion
// empties the last filled box, and the delegate hears of the fourth digit 0.05 s after it.
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Sync/VellOstrelPasswordViewDelegate.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class TextField;
}

class VellOstrelPasswordView : public pf::ui::View, public pf::ui::TextFieldDelegate {
public:
    static constexpr int kNumOfPasswords = 4;
    int numOfPasswords() const { return _numOfPasswords; }

    explicit VellOstrelPasswordView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelPasswordView> create(const pf::gfx::Rect& frame);

    std::shared_ptr<VellOstrelPasswordViewDelegate> passwordDelegate() const { return passwordDelegate_.lock(); }
    void setPasswordDelegate(std::weak_ptr<VellOstrelPasswordViewDelegate> d) { passwordDelegate_ = std::move(d); }

    // Focuses the input field 0.5 s later; always true.
    bool becomeFirstResponder();
    std::string password() const;
    void clearPassword();

    bool textFieldShouldChangeCharactersInRangeReplacementString(pf::ui::TextField& field, pf::gfx::Range range,
                                                                 const std::string& replacement) override;
    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    const std::shared_ptr<pf::ui::TextField>& inputTextField() const { return _inputTextFields; }
    const std::vector<std::shared_ptr<pf::ui::TextField>>& passwordTextFields() const { return _passwordTextFields; }

private:
    void build();
    void focusInput();
    void tellFinished();

    std::shared_ptr<pf::ui::TextField> _inputTextFields;
    std::vector<std::shared_ptr<pf::ui::TextField>> _passwordTextFields;
    std::weak_ptr<VellOstrelPasswordViewDelegate> passwordDelegate_;
    const int _numOfPasswords = kNumOfPasswords;
};
