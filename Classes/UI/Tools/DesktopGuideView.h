#pragma once
// One page of the desktop-shortcut guide's pager: its picture over the whole page (nothing
// when the picture is missing); a touch moves on to the next page, and the last page holds
// the finish button.
#include <memory>

#include "Platform/UI/Button.h"
#include "Platform/UI/View.h"

class NvDesktopUserGuideController;

class DesktopGuideView : public pf::ui::View {
public:
    static constexpr int kLastPage = 2;

    using pf::ui::View::View;

    int pageNum() const { return pageNum_; }
    void setPageNum(int page);
    std::shared_ptr<NvDesktopUserGuideController> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NvDesktopUserGuideController> d) { delegate_ = std::move(d); }
    const std::shared_ptr<pf::ui::Button>& finishButton() const { return finishButton_; }

    void drawRect(const pf::gfx::Rect& rect) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void didFinishGuideButtonClick();

private:
    int pageNum_ = 0;
    std::weak_ptr<NvDesktopUserGuideController> delegate_;
    std::shared_ptr<pf::ui::Button> finishButton_;
};
