// The spinning wheel: twelve spokes stepping round on the clock while animating; hidden
// while stopped unless hidesWhenStopped is off. Out of a window it keeps animating but does
// not step, so a spinner left behind by a screen wakes nothing.
#pragma once

#include <memory>

#include "Platform/Core/Timer.h"
#include "Platform/UI/View.h"

namespace pf::ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool on);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    int phase() const { return phase_; }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(const gfx::Rect& rect) override;
    void didMoveToWindow() override;

private:
    void step(bool on);

    ActivityIndicatorViewStyle style_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    int phase_ = 0;
    std::shared_ptr<Timer> timer_;
};

}  // namespace pf::ui
