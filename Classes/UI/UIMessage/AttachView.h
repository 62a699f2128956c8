#pragma once
// The attach menu above the chat's input bar: four items (face, picture, pen drawing, SMS
// templates) that fly in one after another along a curve from the bottom right, spin and
// rock, and fly back when closed. It only shows; the chat screen adds the items' targets.
//
// States: closed (state 2, not playing) -> opening (0, playing) -> open (2, playing) ->
// closing (0, not playing) -> closed. A toggle asked for while an animation runs is kept
// (at most one) and carried out when that animation has ended. A phase is complete at the
// fourth end of an item's flight, counted by one counter for all menus.
#include <array>
#include <memory>
#include <vector>

#include "Platform/Core/Timer.h"
#include "Platform/UI/AnimationDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
}

class AttachView : public pf::ui::View, public pf::ui::AnimationDelegate {
public:
    static constexpr int kIdle = 2;
    static constexpr int kAnimating = 0;
    static constexpr double kItemSide = 38.5;
    static constexpr double kRock = 13;
    static constexpr double kRockStep = 0.1;

    explicit AttachView(const pf::gfx::Rect& frame);

    int aniState() const { return state_; }
    void setState(int state) { state_ = state; }
    bool isPlay() const { return isPlay_; }
    bool isClickDuringPlaying() const { return isClickDuringPlaying_; }
    const std::shared_ptr<pf::ui::Button>& button1() const { return buttons_[0]; }
    const std::shared_ptr<pf::ui::Button>& button2() const { return buttons_[1]; }
    const std::shared_ptr<pf::ui::Button>& button3() const { return buttons_[2]; }
    const std::shared_ptr<pf::ui::Button>& button4() const { return buttons_[3]; }
    // Where item i (0 to 3) rests.
    static pf::gfx::Rect restFrame(int item);

    // close NO toggles, YES only closes an open (or opening) menu.
    void playAnimation(bool close);
    // Stops the items, puts them back at rest, hidden; the menu counts as closed.
    void hideAndResetButton();

    void didMoveToSuperview() override;
    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void animationDidStopFinished(const std::shared_ptr<pf::ui::Animation>& animation, bool finished) override;

private:
    void startOpening();
    void startClosing();
    void startFlight(int item, bool opening);
    void spinAll(bool opening);
    void stopItems();
    // Runs fn after the delay, unless a new phase starts first.
    void later(double seconds, void (AttachView::*fn)());
    void cancelLater();
    void openingEnded();
    void rockEnded();
    void flyBack();
    void flyBack3() { startFlight(2, false); }
    void flyBack2() { startFlight(1, false); }
    void flyBack1() { startFlight(0, false); }
    void flyIn2() { startFlight(1, true); }
    void flyIn3() { startFlight(2, true); }
    void flyIn4();

    std::array<std::shared_ptr<pf::ui::Button>, 4> buttons_;
    int state_ = kIdle;
    bool isClickDuringPlaying_ = false;
    bool isPlay_ = false;
    std::vector<std::shared_ptr<pf::Timer>> pending_;
};
