#include "Platform/UI/KeyboardView.h"

#include "Platform/Graphics/Context.h"

namespace pf::ui {

using namespace gfx;

KeyboardView::KeyboardView(const Rect& frame)
    : View(frame), layout_(std::make_shared<KeyboardLayout>(Rect(0, 0, frame.width(), frame.height()))) {
    layout_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

// The layout joins the panel once the panel is shared, which a constructor cannot see.
const std::shared_ptr<KeyboardLayout>& KeyboardView::layout() {
    if (!layout_->superview()) insertSubviewAtIndex(layout_, 0);
    return layout_;
}

void KeyboardView::didMoveToSuperview() { layout(); }

void KeyboardView::setKeyboardType(KeyboardType type) { layout()->setKeyboardType(type); }

void KeyboardView::setReturnKeyType(ReturnKeyType type) { layout()->setReturnKeyType(type); }

void KeyboardView::drawRect(const Rect&) {
    Context* ctx = Context::current();
    ctx->setFillColor(Color::colorWithRGB255(200, 203, 210));
    ctx->fillRect(bounds());
}

}  // namespace pf::ui
