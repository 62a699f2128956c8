#pragma once
// The pen-width slider of the pen tool menu: a knob at width x value; every touch inside the
// bounds moves it and tells the target.
#include <memory>

#include "Platform/Core/Action.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class ImageView;
}

class PenDrawToolViewMenuViewSliderView : public pf::ui::View {
public:
    static std::shared_ptr<PenDrawToolViewMenuViewSliderView> initWithFrame(const pf::gfx::Rect& frame);
    using View::View;

    double value() const { return value_; }
    void setValue(double value);  // clamped to 0...1
    void setTargetWithAction(pf::Action action) { action_ = std::move(action); }
    const std::shared_ptr<pf::ui::ImageView>& imageView() const { return imageView_; }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    void build();
    void handleTouchWithLocation(pf::gfx::Point p);
    void handle(const pf::ui::TouchSet& touches);

    std::shared_ptr<pf::ui::ImageView> imageView_;
    pf::Action action_;
    double value_ = 0;
};
