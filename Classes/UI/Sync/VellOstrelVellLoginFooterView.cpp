#include "Classes/UI/Sync/VellOstrelVellLoginFooterView.h"

#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

std::shared_ptr<VellOstrelVellLoginFooterView> VellOstrelVellLoginFooterView::create(const Rect& frame) {
    auto footer = std::make_shared<VellOstrelVellLoginFooterView>(frame);
    footer->setBackgroundColor(Color::clearColor());
    auto& login = footer->_loginButton;
    login = Button::buttonWithType(ButtonType::Custom);
    login->setFrame(Rect{10, 10, 300, 44});
    login->setTitleForState(pf::Bundle::localizedString("nsLogin"), ControlState::Normal);
    login->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(18));
    UIButtonStyle::installLoginStyle(*login);
    login->setEnabled(false);
    footer->addSubview(login);
    auto& more = footer->_moreAboutMobileAccountButton;
    more = Button::buttonWithType(ButtonType::Custom);
    more->setFrame(Rect{10, 60, 300, 20});
    more->setTitleForState(pf::Bundle::localizedString("nsMoreAbountMobileAccount"), ControlState::Normal);
    more->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(12));
    more->setTitleColorForState(Color::colorWithRGB255(50, 100, 200), ControlState::Normal);
    more->setTitleColorForState(Color::colorWithRGB255(200, 30, 30), ControlState::Highlighted);
    more->setHidden(true);
    footer->addSubview(more);
    return footer;
}
