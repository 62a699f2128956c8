#include "Classes/UI/Sync/VellOstrelUnderlineButton.h"

using pf::gfx::Rect;

VellOstrelUnderlineButton::VellOstrelUnderlineButton(const Rect& frame) : pf::ui::Button(frame) {
    _underlineLabel = std::make_shared<pf::ui::View>();
    _underlineLabel->setUserInteractionEnabled(false);
}

void VellOstrelUnderlineButton::setUnderlineSize(double size) {
    underlineSize_ = size;
    placeUnderline();
}

void VellOstrelUnderlineButton::setTitleColorForState(const pf::gfx::Color& color, unsigned state) {
    Button::setTitleColorForState(color, state);
    placeUnderline();
}

void VellOstrelUnderlineButton::setFrame(const Rect& frame) {
    Button::setFrame(frame);
    placeUnderline();
}

void VellOstrelUnderlineButton::setBounds(const Rect& bounds) {
    Button::setBounds(bounds);
    placeUnderline();
}

void VellOstrelUnderlineButton::layoutSubviews() {
    Button::layoutSubviews();
    placeUnderline();
}

void VellOstrelUnderlineButton::stateDidChange() {
    Button::stateDidChange();
    placeUnderline();
}

void VellOstrelUnderlineButton::placeUnderline() {
    if (!_underlineLabel) return;  // during the base's construction
    if (!_underlineLabel->superview()) addSubview(_underlineLabel);
    const double titleHeight = titleLabel()->sizeThatFits({bounds().width(), 1e6}).height;
    if (bounds().height() < titleHeight + underlineSize_) {
        const Rect f = frame();
        Button::setFrame(Rect{f.x(), f.y(), f.width(), titleHeight + underlineSize_});
    }
    Button::layoutSubviews();
    const Rect title = titleLabel()->frame();
    _underlineLabel->setFrame(Rect{title.x(), title.maxY(), title.width(), underlineSize_});
    _underlineLabel->setBackgroundColor(titleColorForState(state()));
}
