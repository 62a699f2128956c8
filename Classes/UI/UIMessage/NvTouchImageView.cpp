/*
 * Swaps the shown image as a touch starts and finishes; a cancelled touch restores norImage_ as
 * well, because no ended call follows it and selImage_ would stay up.
 */
#include "Classes/UI/UIMessage/NvTouchImageView.h"

void NvTouchImageView::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    setImage(selImage_);
    ImageView::touchesBeganWithEvent(touches, event);
}

void NvTouchImageView::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    setImage(norImage_);
    ImageView::touchesEndedWithEvent(touches, event);
}

void NvTouchImageView::touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    setImage(norImage_);
    ImageView::touchesCancelledWithEvent(touches, event);
}
