#pragma once
// The pen tool pop-up: its menu near the top, over a transparent button as large as the
// pop-up, so a tap outside the menu closes it.
#include <memory>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
}
class PenDrawToolViewMenuView;

class PenDrawToolView : public pf::ui::View {
public:
    static std::shared_ptr<PenDrawToolView> initWithFrameStyle(const pf::gfx::Rect& frame, int style);
    using View::View;

    int style() const;
    void setStyle(int style);
    const std::shared_ptr<pf::ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<PenDrawToolViewMenuView>& penDrawToolViewMenuView() const { return menu_; }
    // Where the menu's centre goes for a style.
    static pf::gfx::Point menuCenter(int style);

private:
    void build(int style);
    std::shared_ptr<pf::ui::Button> cancelButton_;
    std::shared_ptr<PenDrawToolViewMenuView> menu_;
};
