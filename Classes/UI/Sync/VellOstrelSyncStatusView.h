#pragma once
// One row of a sync status: a title, an optional picture after it and a value. While the value
// is unknown and `useIndicating` is set, a spinner turns in its place. A tappable value
// (setStatusValueWithTargetAction) is underlined, turns light blue while touched and performs
// the action with this view on touch-up inside; a plain setStatusValue makes it plain again.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Action.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

namespace pf::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
}  // namespace pf::ui
class VellOstrelUnderLineTextButton;

class VellOstrelSyncStatusView : public pf::ui::View {
public:
    static constexpr double kFontSize = 14;
    static constexpr double kGap = 4;

    explicit VellOstrelSyncStatusView(const pf::gfx::Rect& frame) : pf::ui::View(frame) {}
    static std::shared_ptr<VellOstrelSyncStatusView> create(const pf::gfx::Rect& frame);

    void setStatusTitle(const std::string& title);
    void setTitleImage(std::shared_ptr<const pf::gfx::Image> image);
    void setStatusValue(const std::optional<std::string>& value);
    void setStatusValueWithTargetAction(const std::string& value, const pf::Action& action);
    bool useIndicating() const { return useIndicating_; }
    void setUseIndicating(bool on);

    void layoutSubviews() override;

    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ui::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& titleImageView() const { return imageView_; }
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& indicatorView() const { return indicator_; }
    // The tappable value, or null while the value is plain.
    const std::shared_ptr<VellOstrelUnderLineTextButton>& valueButton() const { return valueButton_; }
    const std::optional<std::string>& statusValue() const { return value_; }

private:
    void build();
    void valueTapped();
    void updateIndicator();

    std::shared_ptr<pf::ui::Label> titleLabel_, valueLabel_;
    std::shared_ptr<pf::ui::ImageView> imageView_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> indicator_;
    std::shared_ptr<VellOstrelUnderLineTextButton> valueButton_;
    std::optional<std::string> value_;
    pf::Action action_;
    bool useIndicating_ = false;
};
