#include "Platform/UI/AnimationGroup.h"

#include <algorithm>
#include <cmath>

namespace pf::ui {

void AnimationGroup::applyAt(double elapsed, PresentationState& state) const {
    double t = std::min(elapsed, activeDuration());
    // A repeating group starts its children again each repetition; its end shows the last one's end.
    const double d = effectiveDuration();
    if (t < activeDuration()) t = std::fmod(t, d);
    else if (t > d) t = d;
    for (const auto& a : animations_) {
        const double local = t - a->beginTime();
        if (local < 0) continue;
        if (local > a->activeDuration() && !a->fillsForwards()) continue;
        a->applyAt(local, state);
    }
}

std::shared_ptr<Animation> AnimationGroup::copy() const {
    auto g = std::make_shared<AnimationGroup>(*this);
    for (auto& a : g->animations_) a = a->copy();
    return g;
}

}  // namespace pf::ui
