// Base of layer animations. An animation added to a layer is copied, starts at the clock's
// current time plus beginTime, and changes only what the layer presents; the model value
// shows again when it ends (unless fillsForwards and not removedOnCompletion).
#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/MediaTimingFunction.h"
#include "Platform/UI/PresentationState.h"

namespace pf::ui {

class Animation : public pf::Object {
public:
    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string k) { keyPath_ = std::move(k); }
    double duration() const { return duration_; }
    void setDuration(double d) { duration_ = d; }
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }  // seconds after the animation is added
    const MediaTimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(const MediaTimingFunction& f) { timing_ = f; }
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double n) { repeatCount_ = n; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool on) { autoreverses_ = on; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool on) { removedOnCompletion_ = on; }
    bool fillsForwards() const { return fillsForwards_; }
    void setFillsForwards(bool on) { fillsForwards_ = on; }
    std::shared_ptr<AnimationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AnimationDelegate> d) { delegate_ = std::move(d); }

    // Values the owner tags the animation with; the copies a layer runs keep them.
    void setValueForKey(Value value, const std::string& key) { values_[key] = std::move(value); }
    Value valueForKey(const std::string& key) const {
        const auto it = values_.find(key);
        return it != values_.end() ? it->second : Value();
    }
    // duration × repeats × (2 when autoreversing); a duration of 0 counts as 0.25 s.
    double activeDuration() const;
    double effectiveDuration() const { return duration_ > 0 ? duration_ : 0.25; }

    // Applies the animation at `elapsed` seconds after its start onto `state`.
    virtual void applyAt(double elapsed, PresentationState& state) const = 0;
    virtual std::shared_ptr<Animation> copy() const = 0;

protected:
    // Progress 0…1 within the current repetition, after repeats, reversing and timing.
    double progressAt(double elapsed) const;

private:
    std::string keyPath_;
    double duration_ = 0;
    double beginTime_ = 0;
    MediaTimingFunction timing_;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    bool removedOnCompletion_ = true;
    bool fillsForwards_ = false;
    std::weak_ptr<AnimationDelegate> delegate_;
    Dict values_;
};

}  // namespace pf::ui
