/*
 * Turns a table's scroll offset into the three states of the pull-down header and draws each one.
 * While a finger drags, the scroll hook switches between normal and pulled far enough; letting go
 * there tells the owner to load and enters the loading state. The scroll hook does not leave that
 * state, so the owner has to report the end of each load. The table's top inset keeps the header
 * open meanwhile, and state_ decides what each scroll event does.
 */
#include "Classes/UI/UIMessage/VellRefreshTableHeaderView.h"

#include <algorithm>
#include <numbers>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

using pf::gfx::Rect;

namespace {
constexpr double kArrowTurn = 0.18;

std::shared_ptr<pf::ui::Label> makeLabel(const Rect& frame, std::shared_ptr<pf::gfx::Font> font) {
    auto label = std::make_shared<pf::ui::Label>(frame);
    label->setAutoresizingMask(pf::ui::AutoresizingMask::FlexibleWidth);
    label->setFont(std::move(font));
    label->setTextColor(pf::gfx::Color(89 / 255.0, 94 / 255.0, 81 / 255.0, 1));
    label->setBackgroundColor(pf::gfx::Color::clearColor());
    label->setTextAlignment(pf::gfx::TextAlignment::Center);
    return label;
}
}  // namespace

// The parts are placed from the bottom edge, the end that a pull uncovers first: in a header 200
// high the status line is at y 152 and the date at y 170.
VellRefreshTableHeaderView::VellRefreshTableHeaderView(const Rect& frame) : View(frame) {
    const double w = frame.width(), h = frame.height();
    setAutoresizingMask(pf::ui::AutoresizingMask::FlexibleWidth);
    lastUpdatedLabel_ = makeLabel(Rect{20, h - 30, w, 20}, pf::gfx::Font::systemFontOfSize(12));
    statusLabel_ = makeLabel(Rect{20, h - 48, w, 20}, pf::gfx::Font::boldSystemFontOfSize(15));
    arrowImage_ = std::make_shared<pf::ui::ImageView>(Rect{65, h - 45, 20, 38});
    arrowImage_->setContentMode(pf::ui::ContentMode::ScaleAspectFit);
    arrowImage_->setImage(ObrImagePool::defaultPool().IconImageForNameCache("RefreshTableHeader/blueArrow.png", false));
    activityView_ = std::make_shared<pf::ui::ActivityIndicatorView>(pf::ui::ActivityIndicatorViewStyle::Gray);
    activityView_->setFrame(Rect{70, h - 38, 20, 20});
    // Comes last because it writes to the parts made above. state_ is already 1, so the arrow is
    // set without animation, and with no delegate yet the date stays blank.
    setState(1);
}

// The parts go in once the header is shared (a subview keeps its superview weakly).
void VellRefreshTableHeaderView::didMoveToSuperview() {
    // Once the parts are in, a later change of superview adds nothing again.
    if (statusLabel_->superview()) return;
    for (const std::shared_ptr<View>& v : std::initializer_list<std::shared_ptr<View>>{
             lastUpdatedLabel_, statusLabel_, arrowImage_, activityView_})
        addSubview(v);
}

// state_ is written only at the end, so the cases can still see the state being left. An unknown
// value changes nothing.
void VellRefreshTableHeaderView::setState(int state) {
    const auto rest = pf::gfx::AffineTransform::identity();
    auto arrow = arrowImage_;
    switch (state) {
    case 0:
        statusLabel_->setText("松开查看历史记录");
        View::animateWithDurationAnimationsCompletion(kArrowTurn, [arrow] {
            arrow->setTransform(pf::gfx::AffineTransform::makeRotation(std::numbers::pi));
        });
        break;
    case 1:
        // Coming back from 0 the arrow is in view and turns back smoothly. Coming from 2 it was
        // hidden, possibly still turned from state 0, so it is put straight at once below.
        if (state_ == 0) View::animateWithDurationAnimationsCompletion(kArrowTurn, [arrow, rest] { arrow->setTransform(rest); });
        statusLabel_->setText("拉下查看历史记录");
        activityView_->stopAnimating();
        arrow->setHidden(false);
        if (state_ != 0) arrow->setTransform(rest);
        refreshLastUpdatedDate();
        break;
    case 2:
        statusLabel_->setText("正在加载历史纪录");
        activityView_->startAnimating();
        arrow->setHidden(true);
        break;
    default:
        return;
    }
    state_ = state;
}

void VellRefreshTableHeaderView::refreshLastUpdatedDate() {
    const auto owner = delegate();
    const auto date = owner ? owner->vellRefreshTableHeaderDataSourceLastUpdated(*this) : std::nullopt;
    // Without a date only the label is cleared; the stored text of an earlier load stays.
    if (!date) {
        lastUpdatedLabel_->setText("");
        return;
    }
    // Without an "a" field the AM and PM symbols never show; the hours run 1 to 12.
    const std::string text = pf::stringWithFormat("上次更新: %@", pf::DateFormatter("MM/dd/yyyy hh:mm").format(*date));
    lastUpdatedLabel_->setText(text);
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kLastRefreshKey, text);
    defaults.synchronize();
}

// With no owner this counts as not loading.
bool VellRefreshTableHeaderView::ownerIsLoading() {
    const auto owner = delegate();
    return owner && owner->vellRefreshTableHeaderDataSourceIsLoading(*this);
}

void VellRefreshTableHeaderView::vellRefreshScrollViewDidScroll(pf::ui::ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y;
    if (state_ == 2) {
        // The inset follows the pull between 0 and 50: an offset of -30 gives 30, -80 gives 50 and
        // 10 gives 0.
        scrollView.setContentInset({std::min(std::max(-y, 0.0), kThreshold), 0, 0, 0});
        return;
    }
    // Scrolling that goes on after the finger has left changes no state.
    if (!scrollView.isDragging()) return;
    const bool loading = ownerIsLoading();
    // Both tests are strict, so at exactly -50 the state stays as it is.
    if (state_ == 0 && y > -kThreshold && y < 0 && !loading) setState(1);
    else if (state_ == 1 && y < -kThreshold && !loading) setState(0);
    // Closes a gap left at the top once no load is shown.
    if (scrollView.contentInset().top != 0) scrollView.setContentInset({});
}

void VellRefreshTableHeaderView::vellRefreshScrollViewDidEndDragging(pf::ui::ScrollView& scrollView) {
    // Goes by the offset and not by state_; exactly -50 is enough to load.
    if (scrollView.contentOffset().y > -kThreshold || ownerIsLoading()) return;
    // The owner is told before state 2 is set, so it must report the end after this method has
    // returned; a report made inside this call would be overwritten by state 2.
    if (auto owner = delegate()) owner->vellRefreshTableHeaderDidTriggerRefresh(*this);
    auto table = scrollView.sharedAs<pf::ui::ScrollView>();
    View::animateWithDurationAnimationsCompletion(0.2, [table] { table->setContentInset({60, 0, 0, 0}); });
    setState(2);
}

// Going back to state 1 asks the owner for the date again, so the owner should have its new date
// ready before calling this.
void VellRefreshTableHeaderView::vellRefreshScrollViewDataSourceDidFinishedLoading(pf::ui::ScrollView& scrollView) {
    auto table = scrollView.sharedAs<pf::ui::ScrollView>();
    View::animateWithDurationAnimationsCompletion(0.3, [table] { table->setContentInset({}); });
    setState(1);
}
