#include "Classes/UI/Tools/DesktopGuideView.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Tools/NvDesktopUserGuideController.h"
#include "Platform/Core/StringFormat.h"

using namespace pf::ui;

void DesktopGuideView::setPageNum(int page) {
    pageNum_ = page;
    if (page == kLastPage && !finishButton_) {
        finishButton_ = std::make_shared<Button>(pf::gfx::Rect{43, 271, 190, 40});
        finishButton_->setBackgroundColor(pf::gfx::Color::clearColor());
        finishButton_->addTargetActionForControlEvents(
            pf::Action(sharedAs<DesktopGuideView>(), &DesktopGuideView::didFinishGuideButtonClick), ControlEvent::TouchDown);
        addSubview(finishButton_);
    } else if (page != kLastPage && finishButton_) {
        finishButton_->removeFromSuperview();
        finishButton_.reset();
    }
    setNeedsDisplay();
}

void DesktopGuideView::drawRect(const pf::gfx::Rect&) {
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(
        pf::stringWithFormat("DesktopContacts/desktopGuide_%d.png", pageNum_), false);
    if (image) image->drawInRect(bounds());
}

void DesktopGuideView::touchesEndedWithEvent(const TouchSet& touches, const Event& event) {
    View::touchesEndedWithEvent(touches, event);
    if (pageNum_ >= kLastPage) return;
    auto guide = delegate();
    if (auto pager = guide ? guide->scrollView() : nullptr)
        pager->setContentOffsetAnimated({(pageNum_ + 1) * NvDesktopUserGuideController::kPageWidth, 0}, true);
}

void DesktopGuideView::didFinishGuideButtonClick() {
    if (auto guide = delegate()) guide->stopDesktopGuide();
}
