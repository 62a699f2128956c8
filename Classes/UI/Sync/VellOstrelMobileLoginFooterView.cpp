/*
 * Builds all the footer's controls once, at fixed places, and then only hides or shows them by
 * type. The agreement controls (box, label, link) and the two account links share the row at y 66,
 * so they overlap until setFooterViewType has hidden what does not belong. The login button above
 * them is common to all types and only changes its title.
 */
#include "Classes/UI/Sync/VellOstrelMobileLoginFooterView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIBase/Widget/UIButtonStyle.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

std::shared_ptr<Button> link(const std::string& key, const Rect& frame) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitleForState(pf::Bundle::localizedString(key), ControlState::Normal);
    button->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(14));
    button->setTitleColorForState(Color::colorWithRGB255(64, 110, 160), ControlState::Normal);
    button->setTitleColorForState(Color::colorWithRGB255(200, 30, 30), ControlState::Highlighted);
    return button;
}

}  // namespace

std::shared_ptr<VellOstrelMobileLoginFooterView> VellOstrelMobileLoginFooterView::initWithFrame(const Rect& frame) {
    auto footer = std::make_shared<VellOstrelMobileLoginFooterView>(frame);
    footer->setBackgroundColor(Color::clearColor());
    auto& login = footer->_loginButton;
    login = Button::buttonWithType(ButtonType::Custom);
    login->setFrame(Rect{10, 10, 300, 44});
    login->setTitleForState(pf::Bundle::localizedString("nsLogin"), ControlState::Normal);
    login->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(18));
    UIButtonStyle::installLoginStyle(*login);
    footer->addSubview(login);

    auto& box = footer->_agreeProtocolButton;
    box = Button::buttonWithType(ButtonType::Custom);
    box->setFrame(Rect{14, 66, 20, 19});
    // Set before the images are chosen, because refleshAgreeProtocolButtonImages reads the
    // selected flag.
    box->setSelected(true);
    footer->refleshAgreeProtocolButtonImages();
    footer->addSubview(box);
    auto& agreed = footer->_protocolLabel;
    agreed = std::make_shared<Label>(Rect{38, 66, 46, 19});
    agreed->setText("已同意");
    agreed->setFont(pf::gfx::Font::systemFontOfSize(14));
    agreed->setTextColor(Color::grayColor());
    agreed->setBackgroundColor(Color::clearColor());
    footer->addSubview(agreed);
    // Starts at 84, exactly where the label ends (38 + 46), so the two read as one phrase.
    footer->_protocolButton = link("nsPrivateProtocolButton", Rect{84, 66, 70, 19});
    footer->addSubview(footer->_protocolButton);

    footer->_registerMobileAccountButton = link("nsRegisterNewMobileAccountButton", Rect{10, 66, 90, 19});
    footer->addSubview(footer->_registerMobileAccountButton);
    footer->_forgetMobilePasswordButton = link("nsForgetMobilePasswordButton", Rect{230, 66, 80, 19});
    footer->addSubview(footer->_forgetMobilePasswordButton);
    return footer;
}

// Has to run after each change of the selected flag. Normal and Selected get the same image, the
// current one, while the highlighted states get the opposite, so a press previews what it would
// change to. When checked, that is the checked image at rest and the unchecked one under the
// finger.
void VellOstrelMobileLoginFooterView::refleshAgreeProtocolButtonImages() {
    auto& pool = ObrImagePool::defaultPool();
    const bool on = _agreeProtocolButton->isSelected();
    auto shown = pool.IconImageForNameCache(on ? kCheckedImage : kUncheckedImage, true);
    auto other = pool.IconImageForNameCache(on ? kUncheckedImage : kCheckedImage, true);
    for (unsigned state : {ControlState::Normal, ControlState::Selected})
        _agreeProtocolButton->setImageForState(shown, state);
    _agreeProtocolButton->setImageForState(other, ControlState::Highlighted);
    // A selected button being pressed is a state of its own, so the preview image has to be set
    // for the combination too.
    _agreeProtocolButton->setImageForState(other, ControlState::Highlighted | ControlState::Selected);
}

void VellOstrelMobileLoginFooterView::setFooterViewType(int type) {
    // An unknown type leaves the footer as it was.
    if (type < 0 || type > 4) return;
    // Type 3 shows both account links and type 4 only the forgotten-password one, both with the
    // "nsLogin" title. Types 0 to 2 show the agreement controls and "nsNextStep" instead.
    const bool login = type >= 3;
    _registerMobileAccountButton->setHidden(type != 3);
    _forgetMobilePasswordButton->setHidden(!login);
    _agreeProtocolButton->setHidden(login);
    _protocolLabel->setHidden(login);
    _protocolButton->setHidden(login);
    _loginButton->setTitleForState(pf::Bundle::localizedString(login ? "nsLogin" : "nsNextStep"), ControlState::Normal);
}
