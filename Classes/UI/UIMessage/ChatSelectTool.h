#pragma once
// The input-mode selector that shows while the input bar's mode button is held: three rows
// (voice talk, text message, handwriting) over which the finger slides; the row under the
// finger is selected, and on release the chat screen applies the selected mode. Modes are
// the input bar's: 0 voice, 1 handwriting, 2 text (3, the picture mode, has no row).
#include <memory>

#include "Platform/UI/View.h"

namespace pf::ui {
class Button;
class ViewController;
}  // namespace pf::ui

class ChatSelectTool : public pf::ui::View {
public:
    static constexpr int kNoMode = 4;

    ChatSelectTool(const pf::gfx::Rect& frame, std::weak_ptr<pf::ui::ViewController> controller);

    // The row of a mode on a screen of that scale (the rows overlap less on a Retina screen).
    static pf::gfx::Rect rowFrameForModeScale(int mode, double scale);

    int actIndex() const { return actIndex_; }
    void setActIndex(int mode) { actIndex_ = mode; }
    std::shared_ptr<pf::ui::ViewController> controller() const { return controller_.lock(); }
    void setController(std::weak_ptr<pf::ui::ViewController> c) { controller_ = std::move(c); }
    // Rows: button3 voice (top), button2 text (middle), button1 handwriting (bottom).
    const std::shared_ptr<pf::ui::Button>& button1() const { return button1_; }
    const std::shared_ptr<pf::ui::Button>& button2() const { return button2_; }
    const std::shared_ptr<pf::ui::Button>& button3() const { return button3_; }

    // False, changing nothing, for a mode above 3 or the one already selected.
    bool SetActiveButton(int mode);
    void SetButtonByIndexIsSel(int mode, bool selected);
    void OnButtonAction(int mode);

    void didMoveToSuperview() override;
    void touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    std::shared_ptr<pf::ui::Button> rowOfMode(int mode) const;

    std::shared_ptr<pf::ui::Button> button1_;
    std::shared_ptr<pf::ui::Button> button2_;
    std::shared_ptr<pf::ui::Button> button3_;
    int actIndex_ = kNoMode;
    std::weak_ptr<pf::ui::ViewController> controller_;
};
