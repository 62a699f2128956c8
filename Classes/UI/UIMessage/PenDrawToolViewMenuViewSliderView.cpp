/*
 * Maps a touch's horizontal position to a value from 0 to 1, moves the knob there and runs the
 * stored action. The four touch callbacks share this path, so a drag reports as it goes and its
 * end reports once more. setValue() moves the knob without running the action, which lets the
 * target correct the value from inside that action.
 */
#include "Classes/UI/UIMessage/PenDrawToolViewMenuViewSliderView.h"

#include <algorithm>

#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Touch.h"

std::shared_ptr<PenDrawToolViewMenuViewSliderView> PenDrawToolViewMenuViewSliderView::initWithFrame(const pf::gfx::Rect& frame) {
    auto view = std::make_shared<PenDrawToolViewMenuViewSliderView>(frame);
    view->build();
    return view;
}

void PenDrawToolViewMenuViewSliderView::build() {
    setBackgroundColor(pf::gfx::Color::clearColor());
    imageView_ = std::make_shared<pf::ui::ImageView>(IconImage("doodle big/tools/ball.png"));
    addSubview(imageView_);
    // Needs the knob made above, since setValue() moves it.
    setValue(0);
}

void PenDrawToolViewMenuViewSliderView::setValue(double value) {
    value_ = std::clamp(value, 0.0, 1.0);
    imageView_->setCenter({bounds().width() * value_, bounds().height() / 2});
}

void PenDrawToolViewMenuViewSliderView::handleTouchWithLocation(pf::gfx::Point p) {
    // The touch's height is replaced by the middle of the bar, so a finger drifting above or below
    // still drags the knob; past the left or right end the last value stays.
    const pf::gfx::Point at{p.x, bounds().height() / 2};
    if (!bounds().containsPoint(at)) return;
    imageView_->setCenter(at);
    // On a bar 88 wide, a touch at 22 gives 0.25. The test avoids a division by zero.
    value_ = bounds().width() > 0 ? at.x / bounds().width() : 0;
    // Runs last, because the target reads value() from the slider.
    action_(pf::Value(sharedAs<PenDrawToolViewMenuViewSliderView>()));
}

void PenDrawToolViewMenuViewSliderView::handle(const pf::ui::TouchSet& touches) {
    if (!touches.empty()) handleTouchWithLocation((*touches.begin())->locationInView(this));
}

void PenDrawToolViewMenuViewSliderView::touchesBeganWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event&) { handle(t); }
void PenDrawToolViewMenuViewSliderView::touchesMovedWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event&) { handle(t); }
void PenDrawToolViewMenuViewSliderView::touchesEndedWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event&) { handle(t); }
void PenDrawToolViewMenuViewSliderView::touchesCancelledWithEvent(const pf::ui::TouchSet& t, const pf::ui::Event&) {
    handle(t);
}
