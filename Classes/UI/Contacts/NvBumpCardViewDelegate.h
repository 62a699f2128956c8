#pragma once
// Told when a card's send or draw-back animation has ended; both optional. Held weakly.
class NvBumpCardView;

class NvBumpCardViewDelegate {
public:
    virtual ~NvBumpCardViewDelegate() = default;
    virtual void bumpCardViewSendAnimationDidStop(NvBumpCardView&) {}
    virtual void bumpCardViewDrawBackAnimationDidStop(NvBumpCardView&) {}
};
