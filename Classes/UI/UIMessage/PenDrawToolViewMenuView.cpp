/*
 * Makes the menu's controls from the style and the stored pen choice, and turns taps and slider
 * moves into delegate calls. changeMenuView() discards the old subviews and makes new ones on a
 * layout pass as well as on a style change. What must outlast that lives in segmentedIndex_ and
 * penSize_, not in the controls, and the handlers update these fields before they call the
 * delegate.
 */
#include "Classes/UI/UIMessage/PenDrawToolViewMenuView.h"

#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuViewDelegate.h"
#include "Classes/UI/UIMessage/PenDrawToolViewMenuViewSliderView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

namespace {

using pf::ui::ControlEvent::TouchUpInside;

// The position here becomes the button's tag and the index the delegate receives, so a new order
// changes what each index means.
constexpr const char* kBackgrounds[] = {"pic", "photo", "none", "blackboard", "scratchpad", "notebook"};
constexpr double kThin = 0.33, kMiddle = 0.66;

std::string tool(const std::string& name) { return "doodle big/tools/" + name + ".png"; }

}  // namespace

// Makes no controls; they come with the first layout pass or style change, and until then slider()
// is null.
PenDrawToolViewMenuView::PenDrawToolViewMenuView(const pf::gfx::Rect& frame, int style) : View(frame), style_(style) {
    setBackgroundColor(pf::gfx::Color::clearColor());
}

void PenDrawToolViewMenuView::setStyle(int style) {
    if (style == style_) return;
    style_ = style;
    changeMenuView();
}

void PenDrawToolViewMenuView::layoutSubviews() { changeMenuView(); }

void PenDrawToolViewMenuView::drawRect(const pf::gfx::Rect&) {
    if (auto back = IconImage(tool("pop_bg"))) back->drawInRect(bounds());
}

void PenDrawToolViewMenuView::changeMenuView() {
    RemoveAllSubviews(*this);
    // Style 0 has no slider, so the pointer must not keep the removed one.
    slider_.reset();
    auto self = sharedAs<PenDrawToolViewMenuView>();
    if (style_ == 0) {
        for (int i = 0; i < 6; ++i) {
            // Three columns and two rows: i = 4 is column 1, row 1, so its corner is (10 + 45, 28
            // + 45) = (55, 73).
            auto b = IconBackgroundButton({10.0 + 45 * (i % 3), 28.0 + 45 * (i / 3), 45, 45}, tool(kBackgrounds[i]),
                                          tool(std::string(kBackgrounds[i]) + "_d"));
            b->setTag(i);
            b->addTargetActionForControlEvents(pf::Action(self, &PenDrawToolViewMenuView::buttonPressed), TouchUpInside);
            addSubview(b);
        }
        return;
    }
    const struct {
        int tag;
        pf::gfx::Rect frame;
        const char* name;
    } segments[] = {{kPenTag, {24, 37, 54, 25}, "pen"}, {kEraserTag, {78, 37, 54, 25}, "eraser"}};
    for (const auto& s : segments) {
        auto b = IconBackgroundButton(s.frame, tool(std::string(s.name) + "_normal"), tool(std::string(s.name) + "_selected"));
        b->setBackgroundImageForState(IconImage(tool(std::string(s.name) + "_selected")), pf::ui::ControlState::Selected);
        b->setTag(s.tag);
        // Tag minus kPenTag gives the segment index: 10001 is 0 for the pen, 10002 is 1 for the
        // eraser.
        b->setSelected(s.tag - kPenTag == segmentedIndex_);
        b->addTargetActionForControlEvents(pf::Action(self, &PenDrawToolViewMenuView::segmentPressed), TouchUpInside);
        addSubview(b);
    }
    auto sizes = std::make_shared<pf::ui::ImageView>(pf::gfx::Rect{24, 75, 108, 28});
    sizes->setImage(IconImage(tool("penSize")));
    addSubview(sizes);
    slider_ = PenDrawToolViewMenuViewSliderView::initWithFrame({34, 65, 88, 21});
    // Brings back the width chosen before the rebuild; setValue() does not run the action, so the
    // delegate hears nothing.
    slider_->setValue(penSize_);
    slider_->setTargetWithAction(pf::Action(self, &PenDrawToolViewMenuView::sliderChanged));
    addSubview(slider_);
}

void PenDrawToolViewMenuView::buttonPressed(const pf::Value& sender) {
    const auto button = sender.object<pf::ui::Button>();
    if (auto d = delegate(); d && button) d->penDrawToolViewMenuViewDidSelectAtIndex(*this, button->tag());
}

void PenDrawToolViewMenuView::segmentPressed(const pf::Value& sender) {
    const auto button = sender.object<pf::ui::Button>();
    if (!button) return;
    // Stored first, so that a rebuild and the delegate both see the new choice; the loop below
    // then leaves just the tapped segment selected.
    segmentedIndex_ = button->tag() - kPenTag;
    for (int tag : {kPenTag, kEraserTag})
        if (auto b = std::dynamic_pointer_cast<pf::ui::Button>(viewWithTag(tag))) b->setSelected(tag == button->tag());
    if (auto d = delegate()) d->penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(*this, penSize_, segmentedIndex_);
}

void PenDrawToolViewMenuView::sliderChanged(const pf::Value&) {
    if (!slider_) return;
    const double v = slider_->value();
    // The limits belong to the upper step: 0.2 becomes 0, 0.33 becomes 0.5 and 0.66 becomes 1.
    const double snapped = v < kThin ? 0 : v < kMiddle ? 0.5 : 1;
    // Moves the knob onto the step. As setValue() does not run the action, this does not call
    // sliderChanged() again.
    slider_->setValue(snapped);
    penSize_ = snapped;
    if (auto d = delegate()) d->penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(*this, penSize_, segmentedIndex_);
}
