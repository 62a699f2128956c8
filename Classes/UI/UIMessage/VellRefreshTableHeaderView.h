#pragma once
// A pull-down header above a table for loading older history: pulled 50 points it offers
// to load on release, let go there it asks the owner to load and shows a spinner with the
// table's top opened, and it closes when the owner reports the end. The owner forwards its
// table's scroll and drag ends to the two scroll hooks.
//
// States: 0 pulled far enough, 1 normal, 2 loading.
#include <memory>

#include "Classes/UI/UIMessage/VellRefreshTableHeaderDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class ScrollView;
}  // namespace pf::ui

class VellRefreshTableHeaderView : public pf::ui::View {
public:
    static constexpr const char* kLastRefreshKey = "VellRefreshTableView_LastRefresh";
    static constexpr double kThreshold = 50;

    explicit VellRefreshTableHeaderView(const pf::gfx::Rect& frame);

    std::shared_ptr<VellRefreshTableHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VellRefreshTableHeaderDelegate> d) { delegate_ = std::move(d); }
    int state() const { return state_; }
    void setState(int state);
    void refreshLastUpdatedDate();
    void didMoveToSuperview() override;

    void vellRefreshScrollViewDidScroll(pf::ui::ScrollView& scrollView);
    void vellRefreshScrollViewDidEndDragging(pf::ui::ScrollView& scrollView);
    void vellRefreshScrollViewDataSourceDidFinishedLoading(pf::ui::ScrollView& scrollView);

    const std::shared_ptr<pf::ui::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<pf::ui::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& activityView() const { return activityView_; }

private:
    bool ownerIsLoading();

    std::weak_ptr<VellRefreshTableHeaderDelegate> delegate_;
    int state_ = 1;
    std::shared_ptr<pf::ui::Label> lastUpdatedLabel_;
    std::shared_ptr<pf::ui::Label> statusLabel_;
    std::shared_ptr<pf::ui::ImageView> arrowImage_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> activityView_;
};
