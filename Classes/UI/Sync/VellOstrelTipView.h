#pragma once
// A gray panel that shows its views one at a time, in turn, at a fixed interval: after the
// last one the first comes again. Its size fits the largest of them.
#include <memory>
#include <vector>

#include "Platform/Core/Timer.h"
#include "Platform/UI/View.h"

class VellOstrelTipView : public pf::ui::View {
public:
    explicit VellOstrelTipView(const pf::gfx::Rect& frame);
    ~VellOstrelTipView() override;

    // Centres the view in the panel and appends it to the turn.
    void addView(const std::shared_ptr<pf::ui::View>& view);
    // Starts a repeating timer of the interval, replacing the running one, and ticks at once.
    void displayWithInterval(double seconds);
    void clearAllViews();
    pf::gfx::Size sizeThatFits(pf::gfx::Size size) const override;

    const std::shared_ptr<pf::Timer>& displayTimer() const { return displayTimer_; }
    const std::vector<std::shared_ptr<pf::ui::View>>& tipViews() const { return _tipViews; }
    int currentIndex() const { return _currentIndex; }

private:
    void showNext();
    void centre(pf::ui::View& view) const;

    std::vector<std::shared_ptr<pf::ui::View>> _tipViews;
    int _currentIndex = -1;
    std::shared_ptr<pf::Timer> displayTimer_;
};
