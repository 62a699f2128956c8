#include "Classes/UI/Sync/VellOstrelUnderLineTextButton.h"

using pf::gfx::Rect;

VellOstrelUnderLineTextButton::VellOstrelUnderLineTextButton() {
    label_ = std::make_shared<VellOstrelUnderLineLabel>();
    label_->setBackgroundColor(pf::gfx::Color::clearColor());
    label_->setUserInteractionEnabled(false);
}

void VellOstrelUnderLineTextButton::setUnderLineTitle(const std::string& title) {
    if (!label_->superview()) addSubview(label_);
    label_->setText(title);
    label_->sizeToFit();
    const Rect l = label_->frame();
    label_->setFrame(Rect{kSidePadding, kTopPadding, l.width(), l.height()});
    const Rect f = frame();
    setFrame(Rect{f.x(), f.y(), l.width() + 2 * kSidePadding, l.height() + 2 * kTopPadding});
}

void VellOstrelUnderLineTextButton::setHighlighted(bool on) {
    Button::setHighlighted(on);
    label_->setHighlighted(on);
}
