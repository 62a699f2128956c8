/*
 * A title, a picture, a value and a spinner share one row. The setters only change content and
 * request a layout; layoutSubviews() does the positioning, from left to right by measured widths.
 * The stored value and the indicating flag decide together whether the spinner turns. A tappable
 * value is built on the plain one: the label is filled as usual, then hidden behind a button that
 * shows the same text.
 */
#include "Classes/UI/Sync/VellOstrelSyncStatusView.h"

#include "Classes/UI/Sync/VellOstrelUnderLineTextButton.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

const Color kTouchedValue = Color(0.4, 0.7, 1.0);

std::shared_ptr<Label> rowLabel() {
    auto label = std::make_shared<Label>();
    label->setFont(pf::gfx::Font::systemFontOfSize(VellOstrelSyncStatusView::kFontSize));
    label->setBackgroundColor(Color::clearColor());
    return label;
}

}  // namespace

// The setters use the child views without a null check, so a view has to come from here, where
// build() has run.
std::shared_ptr<VellOstrelSyncStatusView> VellOstrelSyncStatusView::create(const Rect& frame) {
    auto view = std::make_shared<VellOstrelSyncStatusView>(frame);
    view->build();
    return view;
}

void VellOstrelSyncStatusView::build() {
    setBackgroundColor(Color::clearColor());
    titleLabel_ = rowLabel();
    addSubview(titleLabel_);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setHidden(true);
    addSubview(imageView_);
    valueLabel_ = rowLabel();
    addSubview(valueLabel_);
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    indicator_->setHidesWhenStopped(true);
    addSubview(indicator_);
}

void VellOstrelSyncStatusView::setStatusTitle(const std::string& title) {
    titleLabel_->setText(title);
    setNeedsLayout();
}

void VellOstrelSyncStatusView::setTitleImage(std::shared_ptr<const pf::gfx::Image> image) {
    imageView_->setImage(image);
    // Hiding also matters for the layout, which gives a hidden picture no room.
    imageView_->setHidden(!image);
    setNeedsLayout();
}

void VellOstrelSyncStatusView::setStatusValue(const std::optional<std::string>& value) {
    // The old button and its action go first, so a tap cannot run an action that belonged to the
    // previous value.
    if (valueButton_) {
        valueButton_->removeFromSuperview();
        valueButton_.reset();
    }
    action_ = {};
    // No value and an empty one look alike in the label but differ for the spinner: only the
    // former lets it turn.
    value_ = value;
    valueLabel_->setText(value.value_or(""));
    valueLabel_->setHidden(false);
    updateIndicator();
    setNeedsLayout();
}

void VellOstrelSyncStatusView::setStatusValueWithTargetAction(const std::string& value, const pf::Action& action) {
    // This must come before the action is stored, because it clears the action and removes any
    // earlier button.
    setStatusValue(value);
    action_ = action;
    valueLabel_->setHidden(true);
    valueButton_ = std::make_shared<VellOstrelUnderLineTextButton>();
    auto label = valueButton_->underLineLabel();
    // Font and colour are taken over when the button is made; setting them on the label later does
    // not change a button already there.
    label->setFont(valueLabel_->font());
    label->setTextColor(valueLabel_->textColor());
    label->setHighlightedTextColor(kTouchedValue);
    valueButton_->setUnderLineTitle(value);
    // The button calls this view rather than the given action, so that valueTapped() can pass the
    // view along as the argument.
    valueButton_->addTargetActionForControlEvents(
        pf::Action(sharedAs<VellOstrelSyncStatusView>(), &VellOstrelSyncStatusView::valueTapped),
        ControlEvent::TouchUpInside);
    addSubview(valueButton_);
    setNeedsLayout();
}

void VellOstrelSyncStatusView::valueTapped() { action_(pf::Value(sharedAs<VellOstrelSyncStatusView>())); }

void VellOstrelSyncStatusView::setUseIndicating(bool on) {
    useIndicating_ = on;
    updateIndicator();
}

void VellOstrelSyncStatusView::updateIndicator() {
    if (useIndicating_ && !value_) indicator_->startAnimating();
    else indicator_->stopAnimating();
}

void VellOstrelSyncStatusView::layoutSubviews() {
    const double h = bounds().height();
    titleLabel_->sizeToFit();
    double x = 0;
    titleLabel_->setFrame(Rect{x, (h - titleLabel_->frame().height()) / 2, titleLabel_->frame().width(),
                               titleLabel_->frame().height()});
    x = titleLabel_->frame().maxX();
    if (!imageView_->isHidden() && imageView_->image()) {
        const auto size = imageView_->image()->size();
        imageView_->setFrame(Rect{x + kGap, (h - size.height) / 2, size.width, size.height});
        x = imageView_->frame().maxX();
    }
    x += kGap;
    // With a title 60 wide and a picture 16 wide, the picture spans 64 to 80 and the value starts
    // at 84; a row of 200 leaves it 116. The lower limit of 0 prevents a negative width when the
    // title fills the row.
    valueLabel_->setFrame(Rect{x, 0, std::max(0.0, bounds().width() - x), h});
    const auto spin = indicator_->sizeThatFits({});
    indicator_->setFrame(Rect{x, (h - spin.height) / 2, spin.width, spin.height});
    if (valueButton_) {
        const Rect b = valueButton_->frame();
        // The button is larger than its text by the padding, so it is shifted left and up to put
        // the text itself where the plain value would be. If the top padding were 5, a button 28
        // high would hold a label of 18; in a row of 30 the label's top is 6 and the button's 1.
        const double labelHeight = b.height() - 2 * VellOstrelUnderLineTextButton::kTopPadding;
        valueButton_->setFrame(Rect{x - VellOstrelUnderLineTextButton::kSidePadding,
                                    (h - labelHeight) / 2 - VellOstrelUnderLineTextButton::kTopPadding, b.width(),
                                    b.height()});
    }
}
