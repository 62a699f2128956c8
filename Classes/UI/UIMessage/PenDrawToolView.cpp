/*
 * Builds the pop-up and moves its menu sideways when the style changes. The style is kept by the
 * menu alone, so style() and setStyle() work only after build(), which the factory runs.
 */
#include "Classes/UI/UIMessage/PenDrawToolView.h"

#include "Classes/UI/UIMessage/PenDrawToolViewMenuView.h"
#include "Platform/UI/Button.h"

std::shared_ptr<PenDrawToolView> PenDrawToolView::initWithFrameStyle(const pf::gfx::Rect& frame, int style) {
    auto view = std::make_shared<PenDrawToolView>(frame);
    view->build(style);
    return view;
}

void PenDrawToolView::build(int style) {
    setBackgroundColor(pf::gfx::Color::clearColor());
    cancelButton_ = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
    cancelButton_->setFrame(bounds());
    // Added before the menu so that the menu lies on top and gets its own taps.
    addSubview(cancelButton_);
    menu_ = std::make_shared<PenDrawToolViewMenuView>(
        pf::gfx::Rect{0, 0, PenDrawToolViewMenuView::kWidth, PenDrawToolViewMenuView::kHeight}, style);
    menu_->setCenter(menuCenter(style));
    addSubview(menu_);
}

// Only the left edge depends on the style. Style 1 with a menu of 154 x 131 gives (84 + 77, 30 +
// 65.5) = (161, 95.5).
pf::gfx::Point PenDrawToolView::menuCenter(int style) {
    const double left = style == 0 ? 38 : style == 1 ? 84 : 128;
    return {left + PenDrawToolViewMenuView::kWidth / 2, 30 + PenDrawToolViewMenuView::kHeight / 2};
}

int PenDrawToolView::style() const { return menu_->style(); }

void PenDrawToolView::setStyle(int style) {
    if (style == menu_->style()) return;
    menu_->setCenter(menuCenter(style));
    menu_->setStyle(style);
}
