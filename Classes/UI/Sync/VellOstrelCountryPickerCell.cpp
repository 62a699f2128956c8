/*
 * Shows a search row's text in a highlight label laid exactly over the hidden text label, which
 * still supplies the frame.
 */
#include "Classes/UI/Sync/VellOstrelCountryPickerCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"

void VellOstrelCountryPickerCell::setIsSearchCell(bool on) {
    isSearchCell_ = on;
    if (!on || highlightLabel_) return;
    highlightLabel_ = std::make_shared<HighlightLabel>();
    highlightLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
    highlightLabel_->setLineBreakMode(textLabel()->lineBreakMode());
    highlightLabel_->setTextAlignment(textLabel()->textAlignment());
    highlightLabel_->setHighlightColor(pf::gfx::Color(0.941, 0.42, 0, 1));
    highlightLabel_->setFont(pf::gfx::Font::fontWithNameSize(kFontName, kFontSize));
    // Nothing is marked until the controller sets a match.
    highlightLabel_->setHighlightRange({0, 0});
    contentView()->addSubview(highlightLabel_);
    textLabel()->setHidden(true);
}

// The base layout goes first, because it places the text label whose frame is copied here.
void VellOstrelCountryPickerCell::layoutSubviews() {
    pf::ui::TableViewCell::layoutSubviews();
    if (highlightLabel_) highlightLabel_->setFrame(textLabel()->frame());
}
