#pragma once
// The hold-to-talk button of the input bar's voice mode. A press tells the delegate to
// start (unless the application has resigned active: then only the look changes); a
// release, wherever the finger went, or a cancel by the system tells it to end. Finger
// moves are ignored. The title changes with the press only in title mode 1 (btnState).
#include <memory>

#include "Classes/UI/UIMessage/PTTTimerButtonDelegate.h"
#include "Platform/UI/Button.h"

class PTTTimerButton : public pf::ui::Button {
public:
    static constexpr const char* kNormalTitle = "按住说话";
    static constexpr const char* kPressedTitle = "松开结束";

    bool pttEnded() const { return pttEnded_; }
    void setPttEnded(bool on) { pttEnded_ = on; }
    std::shared_ptr<PTTTimerButtonDelegate> delegete() const { return delegete_.lock(); }
    void setDelegete(std::weak_ptr<PTTTimerButtonDelegate> d) { delegete_ = std::move(d); }
    int btnState() const { return btnState_; }
    void setBtnState(int state) { btnState_ = state; }

    void setHighlightState();
    void setNormalState();

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void setTitleForBothStates(const char* title);

    bool pttEnded_ = false;
    std::weak_ptr<PTTTimerButtonDelegate> delegete_;
    int btnState_ = 0;
};
