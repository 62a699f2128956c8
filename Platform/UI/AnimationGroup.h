// Runs several animations together; each child's times are within the group's duration, and a
// repeating group runs them again in each repetition.
#pragma once

#include <vector>

#include "Platform/UI/Animation.h"

namespace pf::ui {

class AnimationGroup : public Animation {
public:
    void setAnimations(std::vector<std::shared_ptr<Animation>> a) { animations_ = std::move(a); }
    const std::vector<std::shared_ptr<Animation>>& animations() const { return animations_; }

    void applyAt(double elapsed, PresentationState& state) const override;
    std::shared_ptr<Animation> copy() const override;

private:
    std::vector<std::shared_ptr<Animation>> animations_;
};

}  // namespace pf::ui
