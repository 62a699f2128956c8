#include "Classes/UI/UIMessage/NvPenDrawView.h"

#include "Classes/UI/UIBase/Widget/UIHelperFunctions.h"
#include "Classes/UI/UIMessage/UIColorSelectBar.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

std::shared_ptr<NvPenDrawView> NvPenDrawView::initWithFrame(const pf::gfx::Rect& frame) {
    auto view = std::make_shared<NvPenDrawView>(frame);
    view->build();
    return view;
}

void NvPenDrawView::build() {
    auto background = std::make_shared<pf::ui::ImageView>(IconImage("doodle/c2b/background.png"));
    background->setFrame(bounds());
    addSubview(background);
    auto drawBack = std::make_shared<pf::ui::ImageView>(IconImage("doodle/c2b/draw_bg.png"));
    drawBack->setFrame({2.5, 40, 315, 311});
    addSubview(drawBack);
    clearButton_ = IconBackgroundButton({100, 5, 31, 31}, "doodle/c2b/del.png", "doodle/c2b/del_d.png");
    rollBackButton_ = IconBackgroundButton({145, 5, 31, 31}, "doodle/c2b/backspace.png", "doodle/c2b/backspace_d.png");
    penToolButton_ = IconBackgroundButton({190, 5, 31, 31}, "doodle big/tools/pen_l.png", "doodle big/tools/pen_l_d.png");
    for (const auto& b : {clearButton_, rollBackButton_, penToolButton_}) addSubview(b);
    colorSelectBar_ = std::make_shared<UIColorSelectBar>(pf::gfx::Rect{7, 335, 306, 64});
    colorSelectBar_->setSelect(kStartColour);
    addSubview(colorSelectBar_);
    paintBoard_ = std::make_shared<YmPaintBoard>(pf::gfx::Rect{9.5, 47, 301, 297});
    // The pen has the colour the bar shows; a relayout leaves the chosen colour alone.
    paintBoard_->setPenColor(colorSelectBar_->curColor());
    addSubview(paintBoard_);
}
