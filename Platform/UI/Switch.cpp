#include "Platform/UI/Switch.h"

#include "Platform/Core/Device.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

namespace {

Size systemSwitchSize() {
    return Device::compareVersions(Device::systemVersion(), "5.0") >= 0 ? Size{79, 27} : Size{94, 27};
}

}  // namespace

Switch::Switch() : Switch(Rect()) {}

// The switch keeps its own size whatever frame it is given.
Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, systemSwitchSize())) { setOpaque(false); }

Size Switch::sizeThatFits(Size) const { return systemSwitchSize(); }

void Switch::setOnAnimated(bool on, bool) {
    if (on_ == on) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::endTrackingWithTouch(const Touch& touch) {
    if (!isPointInsideForTracking(touch.locationInView(this))) return;
    on_ = !on_;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void Switch::drawRect(const Rect&) {
    Context* ctx = Context::current();
    // The phone's switch picture leaves a clear rim at its ends, so a switch placed flush with a
    // row's end still draws inside the row.
    const Rect b = bounds().insetBy(2.5, 0.5);
    Path track;
    track.addRoundedRect(b, 5);
    ctx->addPath(track);
    ctx->setFillColor(on_ ? Color::colorWithRGB255(0, 127, 234) : Color::colorWithWhiteAlpha(0.93, 1));
    ctx->fillPath();
    ctx->addPath(track);
    ctx->setStrokeColor(Color::colorWithWhiteAlpha(0.6, 1));
    ctx->strokePath();
    const Rect knob = on_ ? Rect(b.maxX() - 40, b.y(), 40, b.height()) : Rect(b.x(), b.y(), 40, b.height());
    Path k;
    k.addRoundedRect(knob, 5);
    ctx->addPath(k);
    ctx->setFillColor(Color::colorWithWhiteAlpha(0.98, 1));
    ctx->fillPath();
    ctx->addPath(k);
    ctx->strokePath();
    const Rect text = on_ ? Rect(b.x(), b.y(), b.width() - 40, b.height()) : Rect(b.x() + 40, b.y(), b.width() - 40, b.height());
    auto f = Font::boldSystemFontOfSize(16);
    ctx->setFillColor(on_ ? Color::whiteColor() : Color::grayColor());
    StringDrawing::drawInRectWithFontLineBreakModeAlignment(on_ ? "ON" : "OFF",
                                                            text.insetBy(0, (text.height() - f->lineHeight()) / 2), *f,
                                                            LineBreakMode::Clip, TextAlignment::Center);
}

}  // namespace pf::ui
