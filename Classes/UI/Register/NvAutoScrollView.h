#pragma once
// A row of pictures shown a page at a time: the user swipes between them, automatic play steps a
// page every `autoPlayTime` seconds and wraps from the last picture to the first without
// animation, and page dots can show under the pictures. The owner sets every property before
// the first layout, which builds the content once; later changes to them do nothing. The timer
// holds the view weakly, so releasing the view ends it; `stopAutoPlay` ends it at once.
#include <memory>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvStyledPageControl.h"
#include "Platform/Core/Timer.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ScrollViewDelegate.h"

class NvAutoScrollView : public pf::ui::View, public pf::ui::ScrollViewDelegate {
public:
    // Kept free below the pictures for the dots.
    static constexpr double kPageControlSpace = 31;
    static constexpr double kPageControlHeight = 10;

    explicit NvAutoScrollView(const pf::gfx::Rect& frame) : View(frame) {}
    ~NvAutoScrollView() override;

    std::vector<std::shared_ptr<const pf::gfx::Image>> allPageImages;
    pf::gfx::Size onePageSize;
    pf::gfx::Size oneImageSize;
    unsigned autoPlayTime = 0;
    bool isAutoPlay = false;
    bool needPageControl = false;
    // Horizontal and vertical inset of the paging area inside the view.
    pf::gfx::Size imageEdgeInsets;
    double pageControlDis = 0;
    std::shared_ptr<const pf::gfx::Image> backImage;

    const std::shared_ptr<pf::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<NvStyledPageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<pf::Timer>& autoScrollTimer() const { return autoScrollTimer_; }

    void layoutSubviews() override;
    void autoMoveScroll();
    void stopAutoPlay();

    void scrollViewDidScroll(pf::ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(pf::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDraggingWillDecelerate(pf::ui::ScrollView& scrollView, bool decelerate) override;

private:
    void build();

    bool built_ = false;
    std::shared_ptr<pf::ui::ScrollView> scrollView_;
    std::shared_ptr<NvStyledPageControl> pageControl_;
    std::shared_ptr<pf::Timer> autoScrollTimer_;
};
