#pragma once
// A template row of a category's list: the text (matched characters orange in a search
// result), its star rating right-aligned below, a light or dark background and the favourite
// badge, which slides in from the top right corner and out again.
#include <memory>
#include <optional>
#include <string>

#include "Classes/UI/Tools/NvStarView.h"
#include "Classes/UI/UIBase/Widget/NvHighlightLabel.h"
#include "Platform/Graphics/Range.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TableViewCell.h"

class NvShareMessageContentCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ShareMessageContentCell";
    static constexpr double kTextWidth = 296;
    static constexpr double kBadgeSize = 38;
    static constexpr double kBadgeSeconds = 0.4;
    static constexpr unsigned kMaxStars = 5;

    // One template as the list shows it; a search result carries its match ("mr").
    struct Content {
        std::string msg;
        std::u16string msg16;  // msg as UTF-16, for the matchers
        std::optional<int> star;
        int messageId = 0;
        pf::gfx::Range mr;
    };

    explicit NvShareMessageContentCell(const std::string& reuseIdentifier);

    void setContent(const Content& content);
    bool isDarkBackground() const { return isDarkBackground_; }
    void setIsDarkBackground(bool dark);
    bool isFavorate() const { return isFavorate_; }
    void setIsFavorate(bool favorate) { setIsFavorateAnimated(favorate, false); }
    void setIsFavorateAnimated(bool favorate, bool animated);

    static double heightOfMessage(const Content& content);
    static double heightOfStar(const Content&) { return NvStarView::kStarSize; }
    static double heightOfCell(const Content& content);
    // Where the badge rests for each state.
    static pf::gfx::Rect badgeFrame(bool favorate);

    const std::shared_ptr<NvHighlightLabel>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<NvStarView>& starView() const { return starView_; }
    const std::shared_ptr<pf::ui::ImageView>& favorateBadge() const { return favorateBadge_; }
    const std::shared_ptr<pf::ui::ImageView>& backgroundImageView() const { return backgroundImageView_; }

private:
    std::shared_ptr<NvHighlightLabel> messageLabel_;
    std::shared_ptr<NvStarView> starView_;
    std::shared_ptr<pf::ui::ImageView> favorateBadge_;
    std::shared_ptr<pf::ui::ImageView> backgroundImageView_;
    std::shared_ptr<const pf::gfx::Image> darkBackground_, lightBackground_;
    bool isDarkBackground_ = false;
    bool isFavorate_ = false;
};
