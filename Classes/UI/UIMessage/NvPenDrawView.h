#pragma once
// The view of the pen-drawing screen: the paint board over its drawing background, the
// colour bar under it and three tool buttons above it (clear, undo, pen tool). The pen starts
// with the colour bar's colour, red.
#include <memory>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
}
class UIColorSelectBar;
class YmPaintBoard;

class NvPenDrawView : public pf::ui::View {
public:
    static constexpr int kStartColour = 1;  // red

    static std::shared_ptr<NvPenDrawView> initWithFrame(const pf::gfx::Rect& frame);
    using View::View;

    const std::shared_ptr<YmPaintBoard>& paintBoard() const { return paintBoard_; }
    const std::shared_ptr<UIColorSelectBar>& colorSelectBar() const { return colorSelectBar_; }
    const std::shared_ptr<pf::ui::Button>& clearButton() const { return clearButton_; }
    const std::shared_ptr<pf::ui::Button>& rollBackButton() const { return rollBackButton_; }
    const std::shared_ptr<pf::ui::Button>& penToolButton() const { return penToolButton_; }

private:
    void build();
    std::shared_ptr<YmPaintBoard> paintBoard_;
    std::shared_ptr<UIColorSelectBar> colorSelectBar_;
    std::shared_ptr<pf::ui::Button> clearButton_, rollBackButton_, penToolButton_;
};
