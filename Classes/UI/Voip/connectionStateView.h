#pragma once
// Three balls of which one pulses at a time (grows and brightens, then settles back), the
// pulse moving on by one ball every interval: the call screen's connection indicator. Balls
// carry tags 10, 11 and 12, the first 2 points from the left edge or, running from the right,
// from the right edge, the others following 4 points apart.
#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/UI/View.h"

namespace pf {
class Timer;
}
namespace pf::ui {
class BasicAnimation;
}

class connectionStateView : public pf::ui::View {
public:
    static constexpr int kBallNum = 3;
    static constexpr int kFirstBallTag = 10;

    static std::shared_ptr<connectionStateView> initWithFrameColorTimeIntervalAnimationFromLeft(
        const pf::gfx::Rect& frame, const pf::gfx::Color& color, double interval, bool fromLeft);
    explicit connectionStateView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    ~connectionStateView() override;

    void setSubViewBackColor(const pf::gfx::Color& color);
    int timeCount() const { return timeCount_; }
    // One step of the pulse (the timer's tick).
    void shift();

private:
    int timeCount_ = 0;
    std::shared_ptr<pf::ui::BasicAnimation> scale_;
    std::shared_ptr<pf::ui::BasicAnimation> opacity_;
    std::shared_ptr<pf::Timer> timer_;
};
