#include "Classes/UI/UIMessage/AttachView.h"

#include <numbers>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Graphics/Path.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/KeyframeAnimation.h"

using pf::gfx::Point;
using pf::gfx::Rect;

namespace {

struct Item {
    double restX;
    const char* picture;
    Point openEnd;
    double openDuration;
    const char* openKey;
    Point closeStart;
    double closeDuration;
    const char* closeKey;
};

const Item kItems[4] = {
    {68, "ChatView/attachface_nor.png", {88, 20}, 0.35, "moveTheSquare", {75, 20}, 0.26, "path4"},
    {118, "ChatView/attachpic_nor.png", {138, 20}, 0.32, "path2", {125, 20}, 0.29, "path2"},
    {168, "ChatView/attachpendraw_nor.png", {188, 20}, 0.29, "path3", {175, 20}, 0.32, "path3"},
    {218, "ChatView/attachcloud_nor.png", {238, 20}, 0.26, "path4", {225, 20}, 0.35, "moveTheSquare"},
};

// Where the flights start and end, and the control point of their curve.
constexpr Point kCorner{290, 50};
constexpr Point kControl{290, 10};
constexpr double kFade = 0.35;
constexpr double kStagger = 0.03;

// Ends of the items' flights since the current phase of any menu started.
int gFlightEnds = 0;

}  // namespace

Rect AttachView::restFrame(int item) { return {kItems[item].restX, 0, kItemSide, kItemSide}; }

AttachView::AttachView(const Rect& frame) : View(frame) {
    setBackgroundColor(pf::gfx::Color::clearColor());
    for (int i = 0; i < 4; ++i) {
        auto b = pf::ui::Button::buttonWithType(pf::ui::ButtonType::Custom);
        b->setFrame(restFrame(i));
        b->setBackgroundImageForState(ObrImagePool::defaultPool().IconImageForNameCache(kItems[i].picture, true),
                                      pf::ui::ControlState::Normal);
        buttons_[size_t(i)] = b;
    }
}

// The items go in once the menu is shared (a subview keeps its superview weakly).
void AttachView::didMoveToSuperview() {
    for (auto& b : buttons_)
        if (!b->superview()) addSubview(b);
}

void AttachView::later(double seconds, void (AttachView::*fn)()) {
    std::weak_ptr<AttachView> self = sharedAs<AttachView>();
    pending_.push_back(pf::Timer::scheduled(seconds, [self, fn](pf::Timer&) {
        if (auto menu = self.lock()) (menu.get()->*fn)();
    }));
}

void AttachView::cancelLater() {
    for (auto& t : pending_) t->invalidate();
    pending_.clear();
}

void AttachView::stopItems() {
    for (auto& b : buttons_) {
        b->layer().removeAllAnimations();
        b->setTransform(pf::gfx::AffineTransform::identity());
    }
}

void AttachView::hideAndResetButton() {
    cancelLater();
    stopItems();
    for (int i = 0; i < 4; ++i) {
        buttons_[size_t(i)]->setHidden(true);
        buttons_[size_t(i)]->setFrame(restFrame(i));
    }
    isPlay_ = false;
}

void AttachView::playAnimation(bool close) {
    if (state_ == kAnimating) {
        if (!close) isClickDuringPlaying_ = true;
        else if (isPlay_) startClosing();
        return;
    }
    if (isPlay_) startClosing();
    else if (!close) startOpening();
}

void AttachView::touchesBeganWithEvent(const pf::ui::TouchSet&, const pf::ui::Event&) { playAnimation(true); }

void AttachView::startFlight(int item, bool opening) {
    const Item& it = kItems[item];
    auto& b = buttons_[size_t(item)];
    pf::gfx::Path path;
    path.moveToPoint(opening ? kCorner : it.closeStart);
    path.addQuadCurveToPoint(kControl, opening ? it.openEnd : kCorner);
    auto flight = pf::ui::KeyframeAnimation::animationWithKeyPath("position");
    flight->setPath(path);
    flight->setDuration(opening ? it.openDuration : it.closeDuration);
    flight->setFillsForwards(true);
    flight->setRemovedOnCompletion(false);
    flight->setValueForKey(pf::Value(opening ? "no" : "reverse"), "id");
    flight->setDelegate(std::weak_ptr<pf::ui::AnimationDelegate>(sharedAs<AttachView>()));
    auto fade = pf::ui::BasicAnimation::animationWithKeyPath("opacity");
    fade->setFromValue(opening ? 0.0 : 1.0);
    fade->setToValue(opening ? 1.0 : 0.0);
    fade->setDuration(kFade);
    fade->setFillsForwards(true);
    fade->setRemovedOnCompletion(false);
    b->setHidden(false);
    b->layer().addAnimationForKey(flight, opening ? it.openKey : it.closeKey);
    b->layer().addAnimationForKey(fade, "opacity");
}

void AttachView::spinAll(bool opening) {
    auto spin = pf::ui::BasicAnimation::animationWithKeyPath("transform.rotation");
    spin->setToValue((opening ? -4 : 4) * std::numbers::pi);
    spin->setDuration(opening ? 0.26 : 0.55);
    spin->setTimingFunction(pf::ui::MediaTimingFunction::named(pf::ui::MediaTimingFunction::Name::EaseOut));
    spin->setFillsForwards(true);
    spin->setRemovedOnCompletion(false);
    for (auto& b : buttons_) b->layer().addAnimationForKey(spin, "rotate");
}

void AttachView::startOpening() {
    setHidden(false);
    state_ = kAnimating;
    gFlightEnds = 0;
    hideAndResetButton();
    isPlay_ = true;
    startFlight(0, true);
    later(kStagger, &AttachView::flyIn2);
    later(2 * kStagger, &AttachView::flyIn3);
    later(3 * kStagger, &AttachView::flyIn4);
}

void AttachView::flyIn4() {
    startFlight(3, true);
    spinAll(true);
}

void AttachView::startClosing() {
    cancelLater();
    isPlay_ = false;
    gFlightEnds = 0;
    state_ = kAnimating;
    stopItems();
    spinAll(false);
    std::weak_ptr<AttachView> self = sharedAs<AttachView>();
    auto items = buttons_;
    View::animateWithDurationDelayCurveAnimationsCompletion(
        kRockStep, 0, pf::ui::ViewAnimationCurve::Linear,
        [items] {
            for (int i = 0; i < 4; ++i) items[size_t(i)]->setFrame(restFrame(i).offsetBy(-kRock, 0));
        },
        [self](bool) {
            if (auto menu = self.lock()) menu->flyBack();
        });
}

void AttachView::flyBack() {
    if (isPlay_ || state_ != kAnimating) return;  // reopened or reset meanwhile
    startFlight(3, false);
    later(kStagger, &AttachView::flyBack3);
    later(2 * kStagger, &AttachView::flyBack2);
    later(3 * kStagger, &AttachView::flyBack1);
}

void AttachView::animationDidStopFinished(const std::shared_ptr<pf::ui::Animation>& animation, bool finished) {
    // A flight stopped before its end (the menu was reset or turned) completes nothing.
    if (!finished) return;
    const pf::Value id = animation->valueForKey("id");
    if (!id.isString() || ++gFlightEnds < 4) return;
    if (id.asString() == "reverse") {
        state_ = kIdle;
        hideAndResetButton();
        setHidden(true);
        if (isClickDuringPlaying_) {
            isClickDuringPlaying_ = false;
            startOpening();
        }
        return;
    }
    openingEnded();
}

void AttachView::openingEnded() {
    stopItems();
    std::weak_ptr<AttachView> self = sharedAs<AttachView>();
    auto items = buttons_;
    View::animateWithDurationDelayCurveAnimationsCompletion(
        kRockStep, 0, pf::ui::ViewAnimationCurve::Linear,
        [items] {
            for (int i = 0; i < 4; ++i) items[size_t(i)]->setFrame(restFrame(i).offsetBy(-kRock, 0));
        },
        [self, items](bool) {
            View::animateWithDurationDelayCurveAnimationsCompletion(
                kRockStep, 0, pf::ui::ViewAnimationCurve::Linear,
                [items] {
                    for (int i = 0; i < 4; ++i) items[size_t(i)]->setFrame(restFrame(i));
                },
                [self](bool) {
                    if (auto menu = self.lock()) menu->rockEnded();
                });
        });
}

void AttachView::rockEnded() {
    if (!isPlay_ || state_ != kAnimating) return;  // closed or reset meanwhile
    state_ = kIdle;
    if (isClickDuringPlaying_) {
        isClickDuringPlaying_ = false;
        startClosing();
    }
}
