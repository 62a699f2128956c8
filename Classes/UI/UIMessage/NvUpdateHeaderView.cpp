/*
 * Lays out a wide button and a spinner in the constructor, but attaches them only later through
 * ensureParts, from setTitle or didMoveToSuperview, whichever comes first. A tap reaches
 * onUpdateClick, which passes it to the weakly held owner. The owner is expected to switch
 * isUpdating on and off around its load, since nothing here changes that flag by itself.
 */
#include "Classes/UI/UIMessage/NvUpdateHeaderView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using pf::gfx::Rect;

namespace {
std::shared_ptr<pf::gfx::Image> stretched(const std::string& name) {
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(name, true);
    // Keeps the left 20 unscaled and stretches the width beyond it; an image that can't be loaded
    // gives null.
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(20, 0) : nullptr;
}
}  // namespace

NvUpdateHeaderView::NvUpdateHeaderView(const Rect& frame) : View(frame) {
    const double h = frame.height();
    mainButton_ = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
    mainButton_->setFrame(Rect{6, (h - 33) / 2, 307, 33});
    mainButton_->setTitleColorForState(pf::gfx::Color(104 / 255.0, 122 / 255.0, 136 / 255.0, 1),
                                       pf::ui::ControlState::Normal);
    mainButton_->titleLabel()->setFont(pf::gfx::Font::systemFontOfSize(12));
    mainButton_->setBackgroundImageForState(stretched("VuziDuzi/button_nor.png"), pf::ui::ControlState::Normal);
    mainButton_->setBackgroundImageForState(stretched("VuziDuzi/button_sel.png"), pf::ui::ControlState::Highlighted);

    updatingView_ = std::make_shared<pf::ui::ActivityIndicatorView>(pf::ui::ActivityIndicatorViewStyle::Gray);
    updatingView_->sizeToFit();
    const auto size = updatingView_->bounds().size;
    updatingView_->setFrame(Rect{50, (h - size.height) / 2, size.width, size.height});
}

std::string NvUpdateHeaderView::title() const { return mainButton_->titleForState(pf::ui::ControlState::Normal); }

// The bar and the spinner go in, and the bar's action is wired, once the header is shared
// (a subview keeps its superview weakly, an action its target).
void NvUpdateHeaderView::ensureParts() {
    // Both callers may run repeatedly; this check keeps the action from being added twice, which
    // would report one tap twice.
    if (mainButton_->superview()) return;
    addSubview(mainButton_);
    addSubview(updatingView_);
        mainButton_->addTargetActionForControlEvents(
            pf::Action(sharedAs<NvUpdateHeaderView>(), &NvUpdateHeaderView::onUpdateClick),
            pf::ui::ControlEvent::TouchUpInside);
}

void NvUpdateHeaderView::didMoveToSuperview() { ensureParts(); }

void NvUpdateHeaderView::setTitle(const std::string& title) {
    ensureParts();
    mainButton_->setTitleForState(title, pf::ui::ControlState::Normal);
    const double t = mainButton_->titleLabel()->font()->widthOfString(title);
    const auto size = updatingView_->bounds().size;
    // Keeps the spinner 10 left of the centred title: with width 320, a title 100 wide and a
    // spinner 20 wide, x = 110 - 10 - 20 = 80, so it ends at 100 and the title starts at 110.
    updatingView_->setFrame(Rect{(bounds().width() - t) / 2 - 10 - size.width, (bounds().height() - size.height) / 2,
                                 size.width, size.height});
}

void NvUpdateHeaderView::setIsUpdating(bool on) {
    if (on == isUpdating_) return;
    isUpdating_ = on;
    if (on) updatingView_->startAnimating();
    else updatingView_->stopAnimating();
}

void NvUpdateHeaderView::onUpdateClick() {
    // A tap during a load is dropped, not queued, and a tap after the owner is gone does nothing.
    if (isUpdating_) return;
    if (auto owner = callback()) owner->updateHeaderViewWillUpdate(*this);
}
