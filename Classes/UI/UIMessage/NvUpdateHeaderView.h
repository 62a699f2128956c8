#pragma once
// The tappable bar at the top of a message table that loads earlier messages. A tap asks
// the owner for the previous page unless a load runs (isUpdating), so a second page is
// never asked for before the first arrived; the spinner left of the title turns meanwhile.
#include <memory>
#include <string>

#include "Classes/UI/UIMessage/NvUpdateHeaderViewDelegate.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class ActivityIndicatorView;
class Button;
}  // namespace pf::ui

class NvUpdateHeaderView : public pf::ui::View {
public:
    explicit NvUpdateHeaderView(const pf::gfx::Rect& frame);

    std::string title() const;
    void setTitle(const std::string& title);
    bool isUpdating() const { return isUpdating_; }
    void setIsUpdating(bool on);
    std::shared_ptr<NvUpdateHeaderViewDelegate> callback() const { return callback_.lock(); }
    void setCallback(std::weak_ptr<NvUpdateHeaderViewDelegate> owner) { callback_ = std::move(owner); }
    const std::shared_ptr<pf::ui::Button>& mainButton() const { return mainButton_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& updatingView() const { return updatingView_; }

    void onUpdateClick();
    void didMoveToSuperview() override;

private:
    void ensureParts();

    std::shared_ptr<pf::ui::Button> mainButton_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> updatingView_;
    std::weak_ptr<NvUpdateHeaderViewDelegate> callback_;
    bool isUpdating_ = false;
};
