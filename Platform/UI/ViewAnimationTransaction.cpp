#include "Platform/UI/ViewAnimationTransaction.h"

#include "Platform/Core/Timer.h"
#include "Platform/UI/BasicAnimation.h"
#include "Platform/UI/KeyframeAnimation.h"

namespace pf::ui {

bool ViewAnimationTransaction::enabled = true;

namespace {

struct Change {
    std::weak_ptr<View> view;
    std::string keyPath;
    AnimationValue from;
};

struct Block {
    ViewAnimationTransaction::Settings settings;
    std::vector<Change> changes;
};

std::vector<Block>& blocks() {
    static std::vector<Block> b;
    return b;
}

// Watches the animations of one committed block and reports its end once.
class BlockEnd : public pf::Object, public AnimationDelegate {
public:
    ViewAnimationTransaction::Settings settings;
    bool interrupted = false;
    bool reported = false;
    // The timer owns this end (it reports it); holding it back would keep both, and all the
    // completion holds, alive once the run loop lets the timer go unfired.
    std::weak_ptr<Timer> timer;

    void animationDidStopFinished(const std::shared_ptr<Animation>&, bool finished) override {
        if (!finished) interrupted = true;
    }
    void report() {
        if (reported) return;
        reported = true;
        const bool finished = !interrupted;
        if (auto d = settings.delegate.lock())
            d->animationDidStopFinishedContext(settings.animationID, finished, settings.context);
        if (settings.didStop.isSet())
            settings.didStop(Value(Dict{{"animationID", settings.animationID}, {"finished", finished},
                                        {"context", settings.context}}));
        if (settings.completion) settings.completion(finished);
    }
};

std::vector<std::weak_ptr<BlockEnd>>& pending() {
    static std::vector<std::weak_ptr<BlockEnd>> p;
    return p;
}

MediaTimingFunction curveOf(ViewAnimationCurve c) {
    using N = MediaTimingFunction::Name;
    switch (c) {
    case ViewAnimationCurve::EaseIn: return MediaTimingFunction::named(N::EaseIn);
    case ViewAnimationCurve::EaseOut: return MediaTimingFunction::named(N::EaseOut);
    case ViewAnimationCurve::Linear: return MediaTimingFunction::named(N::Linear);
    default: return MediaTimingFunction::named(N::EaseInEaseOut);
    }
}

}  // namespace

void ViewAnimationTransaction::completeAll() {
    auto all = pending();
    pending().clear();
    for (auto& w : all)
        if (auto e = w.lock()) {
            if (auto t = e->timer.lock()) t->invalidate();
            e->report();
        }
}

void ViewAnimationTransaction::begin(const std::string& animationID, const Value& context) {
    Block b;
    b.settings.animationID = animationID;
    b.settings.context = context;
    blocks().push_back(std::move(b));
}

ViewAnimationTransaction::Settings* ViewAnimationTransaction::current() {
    return blocks().empty() ? nullptr : &blocks().back().settings;
}

void ViewAnimationTransaction::record(View& view, const std::string& keyPath, const AnimationValue& from) {
    if (blocks().empty() || !enabled) return;
    auto& changes = blocks().back().changes;
    for (const Change& c : changes)
        if (c.view.lock().get() == &view && c.keyPath == keyPath) return;  // the first value starts it
    changes.push_back({view.weak_from_this().lock() ? std::static_pointer_cast<View>(view.shared_from_this())
                                                    : std::shared_ptr<View>(),
                       keyPath, from});
}

void ViewAnimationTransaction::commit() {
    if (blocks().empty()) return;
    Block block = std::move(blocks().back());
    blocks().pop_back();
    const Settings& s = block.settings;
    auto end = std::make_shared<BlockEnd>();
    end->settings = s;
    if (auto d = s.delegate.lock()) d->animationWillStart(s.animationID, s.context);
    const double duration = enabled ? s.duration : 0;
    for (const Change& c : block.changes) {
        auto view = c.view.lock();
        if (!view || duration <= 0) continue;
        auto a = BasicAnimation::animationWithKeyPath(c.keyPath);
        a->setFromValue(c.from);
        a->setToValue(view->layer().modelState().get(c.keyPath));
        a->setDuration(duration);
        a->setBeginTime(s.delay);
        a->setTimingFunction(curveOf(s.curve));
        a->setRepeatCount(s.repeatCount);
        a->setAutoreverses(s.autoreverses);
        a->setDelegate(end);
        view->layer().addAnimationForKey(a, c.keyPath);
    }
    if (auto view = s.transitionView.lock(); view && duration > 0 && s.transition != ViewAnimationTransition::None) {
        // A flip shows as the view narrowing to an edge and widening again.
        const bool flip = s.transition == ViewAnimationTransition::FlipFromLeft ||
                          s.transition == ViewAnimationTransition::FlipFromRight;
        auto a = KeyframeAnimation::animationWithKeyPath(flip ? "transform.scale.x" : "transform.scale.y");
        a->setValues({1.0, 0.0, 1.0});
        a->setDuration(duration);
        a->setBeginTime(s.delay);
        a->setDelegate(end);
        view->layer().addAnimationForKey(a, "transition");
    }
    const double total = block.changes.empty() && s.transition == ViewAnimationTransition::None
                             ? duration + s.delay
                             : duration * (s.repeatCount > 0 ? s.repeatCount : 1) * (s.autoreverses ? 2 : 1) + s.delay;
    end->timer = Timer::scheduled(std::max(0.0, total), [end](Timer&) { end->report(); });
    std::erase_if(pending(), [](const std::weak_ptr<BlockEnd>& w) { return w.expired(); });
    pending().push_back(end);
}

}  // namespace pf::ui
