#pragma once
// The page strip of the face keyboard. A touch that begins on a face goes to the keyboard
// (which may turn it into a press and drag); any other touch only scrolls the pages (the
// strip's pan gesture does the scrolling). Moves, ends and cancels always go on to the
// keyboard. Once the pages scroll, the touch is cancelled, so a scroll chooses no face.
#include "Platform/Graphics/Point.h"
#include "Platform/UI/ScrollView.h"

class RzScrollView : public pf::ui::ScrollView {
public:
    using ScrollView::ScrollView;

    bool isFace() const { return isFace_; }
    void setIsFace(bool on) { isFace_ = on; }
    bool isDraged() const { return isDraged_; }
    void setIsDraged(bool on) { isDraged_ = on; }
    // Where the touch began, x taken within its page.
    pf::gfx::Point faceOriginalPoint() const { return faceOriginalPoint_; }

    // Whether a touch at the point (in the strip's content) presses a face, by the press
    // zones of the first three pages and of the later ones, on narrow and wide screens.
    bool isOnFace(pf::gfx::Point p) const;

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    bool isFace_ = false;
    bool isDraged_ = false;
    pf::gfx::Point faceOriginalPoint_;
};
