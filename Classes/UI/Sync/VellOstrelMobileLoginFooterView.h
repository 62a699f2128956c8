#pragma once
// The footer of the mobile-number form: the main button, and by kind either the terms check
// box with "已同意" and the terms link (kinds 0 to 2) or the new-account and forgot-password
// links (kinds 3 and 4; no new-account link in kind 4).
#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

class VellOstrelMobileLoginFooterView : public pf::ui::View {
public:
    static constexpr const char* kCheckedImage = "login/login_protocol_check.png";
    static constexpr const char* kUncheckedImage = "login/login_protocol_uncheck.png";

    explicit VellOstrelMobileLoginFooterView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelMobileLoginFooterView> initWithFrame(const pf::gfx::Rect& frame);

    // Other values change nothing.
    void setFooterViewType(int type);
    // The check box's pictures for its state (the other one while highlighted).
    void refleshAgreeProtocolButtonImages();

    const std::shared_ptr<pf::ui::Button>& registerNewAccountButton() const { return _registerMobileAccountButton; }
    const std::shared_ptr<pf::ui::Button>& forgetMobilePasswordButton() const { return _forgetMobilePasswordButton; }
    const std::shared_ptr<pf::ui::Button>& protocolButton() const { return _protocolButton; }
    const std::shared_ptr<pf::ui::Button>& agreeProtocolButton() const { return _agreeProtocolButton; }
    const std::shared_ptr<pf::ui::Label>& protocolLabel() const { return _protocolLabel; }
    const std::shared_ptr<pf::ui::Button>& loginButton() const { return _loginButton; }

private:
    std::shared_ptr<pf::ui::Button> _agreeProtocolButton;
    std::shared_ptr<pf::ui::Label> _protocolLabel;
    std::shared_ptr<pf::ui::Button> _protocolButton;
    std::shared_ptr<pf::ui::Button> _registerMobileAccountButton;
    std::shared_ptr<pf::ui::Button> _forgetMobilePasswordButton;
    std::shared_ptr<pf::ui::Button> _loginButton;
};
