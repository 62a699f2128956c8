#include "Classes/UI/Sync/VellOstrelAboutView.h"

#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

const Color kLinkColor = Color(0.02, 0.431, 0.745);

std::shared_ptr<Button> linkButton(const std::string& title, const Rect& frame) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitleForState(title, ControlState::Normal);
    button->setTitleColorForState(kLinkColor, ControlState::Normal);
    button->setTitleColorForState(Color::grayColor(), ControlState::Highlighted);
    button->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(14));
    return button;
}

}  // namespace

std::shared_ptr<VellOstrelAboutView> VellOstrelAboutView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelAboutView>(frame);
    view->build();
    return view;
}

void VellOstrelAboutView::build() {
    auto background = std::make_shared<ImageView>(VellOstrelSkit::loadImage("aboutbg.png"));
    background->setFrame(bounds());
    addSubview(background);

    updateButton_ = Button::buttonWithType(ButtonType::Custom);
    updateButton_->setFrame(Rect{20, 220, bounds().width() - 40, 44});
    updateButton_->setBackgroundImageForState(VellOstrelSkit::loadImage("login_buttonBlue.png"), ControlState::Normal);
    updateButton_->setBackgroundImageForState(VellOstrelSkit::loadImage("login_countryCellPressed.png"),
                                              ControlState::Highlighted);
    updateButton_->setTitleForState(pf::Bundle::localizedString("检查更新"), ControlState::Normal);
    updateButton_->setTitleColorForState(Color::whiteColor(), ControlState::Normal);
    updateButton_->titleLabel()->setFont(pf::gfx::Font::boldSystemFontOfSize(17));
    addSubview(updateButton_);

    protocolButton_ = linkButton(pf::Bundle::localizedString("nsPrivateProtocolButton"), Rect{20, 280, 130, 30});
    addSubview(protocolButton_);
    kefuButton_ = linkButton(pf::Bundle::localizedString("联系客服"), Rect{bounds().width() - 150, 280, 130, 30});
    addSubview(kefuButton_);

    groupLabel_ = std::make_shared<Label>(Rect{0, 316, bounds().width(), 20});
    groupLabel_->setBackgroundColor(Color::clearColor());
    groupLabel_->setFont(pf::gfx::Font::systemFontOfSize(12));
    groupLabel_->setTextColor(Color::grayColor());
    groupLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    groupLabel_->setText(pf::Bundle::localizedString("客服群：") + pf::Settings::string(kGroupNumberSetting));
    addSubview(groupLabel_);
}
