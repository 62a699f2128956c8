#include "Platform/UI/Layer.h"

#include <algorithm>
#include <set>

#include "Platform/Core/Clock.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewAnimationTransaction.h"
#include "Platform/UI/Window.h"

namespace pf::ui {

namespace {
// Outlives every layer (one may be destroyed during exit).
std::set<Layer*>& animating() {
    static std::set<Layer*>& s = *new std::set<Layer*>;
    return s;
}
}  // namespace

Layer::~Layer() {
    for (auto& r : running_)
        if (r.timer) r.timer->invalidate();
    animating().erase(this);
}

void Layer::changed() { Window::noteNeedsRender(); }

void Layer::setOpacity(double o) {
    o = std::clamp(o, 0.0, 1.0);
    if (o == opacity_) return;
    view_.propertyChanging("opacity", presentationState().opacity);
    opacity_ = o;
    changed();
}

void Layer::setCornerRadius(double r) {
    if (r == cornerRadius_) return;
    view_.propertyChanging("cornerRadius", presentationState().cornerRadius);
    cornerRadius_ = r;
    changed();
}

void Layer::setMasksToBounds(bool on) {
    masksToBounds_ = on;
    changed();
}

void Layer::setBorderWidth(double w) {
    borderWidth_ = std::max(0.0, w);
    changed();
}

void Layer::setBorderColor(const gfx::Color& c) {
    borderColor_ = c;
    changed();
}

void Layer::setBackgroundColor(const gfx::Color& c) {
    if (c == backgroundColor_) return;
    view_.propertyChanging("backgroundColor", presentationState().backgroundColor);
    backgroundColor_ = c;
    changed();
}

void Layer::setContents(std::shared_ptr<const gfx::Image> image) {
    contents_ = std::move(image);
    changed();
}

gfx::Point Layer::position() const { return view_.center(); }
void Layer::setPosition(gfx::Point p) { view_.setCenter(p); }
gfx::Rect Layer::bounds() const { return view_.bounds(); }
void Layer::setBounds(const gfx::Rect& r) { view_.setBounds(r); }
gfx::AffineTransform Layer::affineTransform() const { return view_.transform(); }
void Layer::setAffineTransform(const gfx::AffineTransform& t) { view_.setTransform(t); }
void Layer::setNeedsDisplay() { view_.setNeedsDisplay(); }

void Layer::addAnimationForKey(const std::shared_ptr<Animation>& animation, const std::string& key) {
    if (!animation) return;
    removeAnimationForKey(key);
    auto copy = animation->copy();
    const double start = Clock::monotonic() + copy->beginTime();
    copy->setBeginTime(0);
    Running r{key, copy, start, nullptr};
    const double remaining = start + copy->activeDuration() - Clock::monotonic();
    std::weak_ptr<Object> owner = view_.weak_from_this();
    Layer* self = this;
    r.timer = Timer::scheduled(std::max(0.0, remaining), [owner, self, copy](Timer&) {
        if (auto keep = owner.lock()) self->finish(copy, true);
    });
    running_.push_back(std::move(r));
    animating().insert(this);
    changed();
    if (auto d = copy->delegate()) d->animationDidStart(copy);
}

void Layer::finish(const std::shared_ptr<Animation>& animation, bool finished) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.animation == animation; });
    if (it == running_.end() || it->done) return;
    if (it->timer) it->timer->invalidate();
    if (animation->isRemovedOnCompletion() || !finished) running_.erase(it);
    else it->done = true;
    if (std::none_of(running_.begin(), running_.end(), [](const Running& r) { return !r.done; }))
        animating().erase(this);
    changed();
    if (auto d = animation->delegate()) d->animationDidStopFinished(animation, finished);
}

void Layer::removeAnimationForKey(const std::string& key) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.key == key; });
    if (it == running_.end()) return;
    auto a = it->animation;
    if (it->done) {
        running_.erase(it);
        changed();
        return;
    }
    finish(a, false);
}

void Layer::removeAllAnimations() {
    while (!running_.empty()) removeAnimationForKey(running_.front().key);
}

std::shared_ptr<Animation> Layer::animationForKey(const std::string& key) const {
    for (const Running& r : running_)
        if (r.key == key) return r.animation;
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const Running& r : running_) keys.push_back(r.key);
    return keys;
}

PresentationState Layer::modelState() const {
    PresentationState s;
    s.position = view_.center();
    s.bounds = view_.bounds();
    s.transform = view_.transform();
    s.opacity = opacity_;
    s.backgroundColor = backgroundColor_;
    s.cornerRadius = cornerRadius_;
    s.borderWidth = borderWidth_;
    return s;
}

PresentationState Layer::presentationState() const {
    PresentationState s = modelState();
    const double now = Clock::monotonic();
    for (const Running& r : running_) {
        const double elapsed = now - r.start;
        if (elapsed < 0) continue;
        if (r.done && !r.animation->fillsForwards()) continue;
        r.animation->applyAt(r.done ? r.animation->activeDuration() : elapsed, s);
    }
    return s;
}

void Layer::renderInContext(gfx::Context& ctx) const { Renderer::renderViewInContext(view_, ctx); }

void Layer::completeAllAnimations() {
    for (int round = 0; round < 100 && !animating().empty(); ++round) {
        std::vector<std::pair<Layer*, std::shared_ptr<Animation>>> all;
        for (Layer* l : animating())
            for (const Running& r : l->running_)
                if (!r.done) all.push_back({l, r.animation});
        for (auto& [l, a] : all)
            if (animating().count(l)) l->finish(a, true);
    }
    ViewAnimationTransaction::completeAll();
}

bool Layer::hasRunningAnimations() {
    // Only what a window shows needs frames: an endless animation on a view of a screen that
    // left keeps its state but draws nothing.
    for (Layer* layer : animating()) {
        const View* v = &layer->view_;
        while (v && !v->isHidden() && !dynamic_cast<const Window*>(v)) v = v->superview().get();
        if (v && !v->isHidden()) return true;
    }
    return false;
}

}  // namespace pf::ui
