/*
 * The banner is put together in two steps: create() constructs the view, and build() then fills
 * it, working out the children's places once from the frame it was given. No action is attached to
 * the close button here; whoever shows the banner reaches it through closeBtn().
 */
#include "Classes/UI/Sync/VellOstrelSyncRemindView.h"

#include "Classes/UI/Sync/VellOstrelSkit.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

// Use this rather than the constructor, which leaves label and button null, so that setInfo()
// would dereference a null pointer.
std::shared_ptr<VellOstrelSyncRemindView> VellOstrelSyncRemindView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelSyncRemindView>(frame);
    view->build();
    return view;
}

void VellOstrelSyncRemindView::build() {
    const Rect frame = this->frame();
    auto background = std::make_shared<ImageView>(VellOstrelSkit::loadImage("VellOstrelReminderBackground.png"));
    background->setFrame(Rect{0, 0, frame.width(), frame.height()});
    background->setUserInteractionEnabled(false);
    addSubview(background);

    // At a width of 320 the text runs from 20 to 280 and the close button from 288 to 312, so they
    // stay 8 apart.
    infoLabel_ = std::make_shared<Label>(Rect{20, 10, frame.width() - 60, 48});
    infoLabel_->setNumberOfLines(2);
    infoLabel_->setTextAlignment(pf::gfx::TextAlignment::Center);
    infoLabel_->setFont(pf::gfx::Font::systemFontOfSize(17));
    infoLabel_->setTextColor(Color(0.12, 0.33, 0.62));
    infoLabel_->setShadowColor(Color::whiteColor());
    infoLabel_->setShadowOffset({0, 1});
    infoLabel_->setBackgroundColor(Color::clearColor());
    // Shown until setInfo() replaces it; the line break fills the two lines allowed above.
    infoLabel_->setText(pf::Bundle::localizedString("检测到手机数据有 0 条更新\n请及时备份"));
    addSubview(infoLabel_);

    closeBtn_ = Button::buttonWithType(ButtonType::Custom);
    closeBtn_->setFrame(Rect{frame.width() - 32, 8, 24, 24});
    closeBtn_->setImageForState(VellOstrelSkit::loadImage("VellOstrelReminderButtonNormal.png"), ControlState::Normal);
    closeBtn_->setImageForState(VellOstrelSkit::loadImage("VellOstrelReminderButtonPressed.png"),
                                ControlState::Highlighted);
    addSubview(closeBtn_);
}

void VellOstrelSyncRemindView::setInfo(const std::string& text) { infoLabel_->setText(text); }
