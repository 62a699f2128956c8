#pragma once
// The footer of the messenger-number form: the login button (disabled until number and
// password are typed) and the "more about mobile accounts" link, which stays hidden.
#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/View.h"

class VellOstrelVellLoginFooterView : public pf::ui::View {
public:
    explicit VellOstrelVellLoginFooterView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelVellLoginFooterView> create(const pf::gfx::Rect& frame);

    const std::shared_ptr<pf::ui::Button>& loginButton() const { return _loginButton; }
    const std::shared_ptr<pf::ui::Button>& moreAboutMobileAccountButton() const { return _moreAboutMobileAccountButton; }

private:
    std::shared_ptr<pf::ui::Button> _loginButton;
    std::shared_ptr<pf::ui::Button> _moreAboutMobileAccountButton;
};
