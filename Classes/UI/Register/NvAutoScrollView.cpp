#include "Classes/UI/Register/NvAutoScrollView.h"

#include <cmath>

#include "Platform/UI/ImageView.h"

using namespace pf::ui;
using pf::gfx::Rect;

NvAutoScrollView::~NvAutoScrollView() { stopAutoPlay(); }

void NvAutoScrollView::layoutSubviews() {
    View::layoutSubviews();
    if (built_) return;
    built_ = true;
    build();
}

void NvAutoScrollView::build() {
    const double width = bounds().size.width;
    const double height = bounds().size.height - (needPageControl ? kPageControlSpace : 0);
    const Rect area{0, 0, width, height};
    if (backImage) {
        auto back = std::make_shared<ImageView>(area);
        back->setUserInteractionEnabled(false);
        back->setImage(backImage->stretchableImageWithLeftCapWidthTopCapHeight(
            int(backImage->size().width / 2), int(backImage->size().height / 2)));
        addSubview(back);
    }
    scrollView_ = std::make_shared<ScrollView>(Rect{imageEdgeInsets.width, imageEdgeInsets.height,
                                                    width - 2 * imageEdgeInsets.width,
                                                    height - 2 * imageEdgeInsets.height});
    scrollView_->setDelegate(sharedAs<NvAutoScrollView>());
    scrollView_->setPagingEnabled(true);
    scrollView_->setAlwaysBounceVertical(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setCanCancelContentTouches(false);
    scrollView_->setScrollEnabled(!allPageImages.empty());
    for (size_t i = 0; i < allPageImages.size(); ++i) {
        auto page = std::make_shared<View>(Rect{double(i) * onePageSize.width, 0, onePageSize.width, onePageSize.height});
        page->setBackgroundColor(pf::gfx::Color::clearColor());
        auto picture = std::make_shared<ImageView>(Rect{(onePageSize.width - oneImageSize.width) / 2,
                                                        (onePageSize.height - oneImageSize.height) / 2,
                                                        oneImageSize.width, oneImageSize.height});
        picture->setImage(allPageImages[i]);
        page->addSubview(picture);
        scrollView_->addSubview(page);
    }
    scrollView_->setContentSize({onePageSize.width * double(allPageImages.size()), onePageSize.height});
    addSubview(scrollView_);
    if (needPageControl) {
        pageControl_ = std::make_shared<NvStyledPageControl>(
            Rect{0, scrollView_->frame().origin.y + scrollView_->frame().size.height + pageControlDis, width,
                 kPageControlHeight});
        pageControl_->setNumberOfPages(int(allPageImages.size()));
        pageControl_->setCurrentPage(0);
        pageControl_->setUserInteractionEnabled(false);
        addSubview(pageControl_);
    }
    if (isAutoPlay)
        autoScrollTimer_ = pf::Timer::scheduled(double(autoPlayTime),
                                                pf::Action(sharedAs<NvAutoScrollView>(), &NvAutoScrollView::autoMoveScroll),
                                                {}, true);
}

void NvAutoScrollView::autoMoveScroll() {
    if (!scrollView_) return;
    const double x = scrollView_->contentOffset().x;
    if (x < scrollView_->contentSize().width - onePageSize.width)
        scrollView_->setContentOffsetAnimated({x + onePageSize.width, 0}, true);
    else
        scrollView_->setContentOffsetAnimated({0, 0}, false);
}

void NvAutoScrollView::stopAutoPlay() {
    if (autoScrollTimer_ && autoScrollTimer_->isValid()) autoScrollTimer_->invalidate();
    autoScrollTimer_.reset();
}

void NvAutoScrollView::scrollViewDidScroll(ScrollView& scrollView) {
    if (!pageControl_) return;
    const double pageWidth = std::floor(onePageSize.width);
    if (pageWidth <= 0) return;
    pageControl_->setCurrentPage(int(std::ceil(scrollView.contentOffset().x / pageWidth)));
}

void NvAutoScrollView::scrollViewWillBeginDragging(ScrollView&) { stopAutoPlay(); }

void NvAutoScrollView::scrollViewDidEndDraggingWillDecelerate(ScrollView&, bool) {
    // After a swipe one single step follows; the view then stays where it is.
    if (isAutoPlay)
        autoScrollTimer_ = pf::Timer::scheduled(double(autoPlayTime),
                                                pf::Action(sharedAs<NvAutoScrollView>(), &NvAutoScrollView::autoMoveScroll));
}
