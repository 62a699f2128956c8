/*
 * Keeps the pen choice in plain fields beside a slider pointer that comes and goes with the style,
 * and reports to a weakly held delegate.
 */
#pragma once
// The pop-up menu of the pen tools. Style 0: six background pictures. Styles 1 and 2: pen or
// eraser and a width slider that snaps to 0, 0.5 or 1 (thin, middle, thick).
#include <memory>

#include "Platform/UI/View.h"

class PenDrawToolViewMenuViewDelegate;
class PenDrawToolViewMenuViewSliderView;

class PenDrawToolViewMenuView : public pf::ui::View {
public:
    static constexpr double kWidth = 154, kHeight = 131;
    // The eraser's tag must stay one above the pen's, because the segment index is worked out as
    // tag minus kPenTag.
    static constexpr int kPenTag = 10001, kEraserTag = 10002;

    PenDrawToolViewMenuView(const pf::gfx::Rect& frame, int style);

    int style() const { return style_; }
    void setStyle(int style);
    int segmentedIndex() const { return segmentedIndex_; }
    double penSize() const { return penSize_; }
    // Only stores the number: a slider already on show keeps its place until the next rebuild, and
    // the delegate is not told.
    void setPenSize(double size) { penSize_ = size; }
    std::shared_ptr<PenDrawToolViewMenuViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PenDrawToolViewMenuViewDelegate> d) { delegate_ = std::move(d); }
    // Null in style 0 and before the first build; each rebuild replaces the object, so fetch it
    // anew instead of keeping it.
    const std::shared_ptr<PenDrawToolViewMenuViewSliderView>& slider() const { return slider_; }

    void layoutSubviews() override;
    void drawRect(const pf::gfx::Rect& rect) override;

    void buttonPressed(const pf::Value& sender);
    void segmentPressed(const pf::Value& sender);
    void sliderChanged(const pf::Value& sender);

private:
    void changeMenuView();

    int style_ = 0;
    std::weak_ptr<PenDrawToolViewMenuViewDelegate> delegate_;
    // 0 for the pen, 1 for the eraser; shared by styles 1 and 2.
    int segmentedIndex_ = 0;
    double penSize_ = 0;
    std::shared_ptr<PenDrawToolViewMenuViewSliderView> slider_;
};
