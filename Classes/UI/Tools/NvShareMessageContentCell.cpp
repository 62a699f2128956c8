#include "Classes/UI/Tools/NvShareMessageContentCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/Tools/NvFavorateMessageTableCell.h"

using pf::gfx::Color;
using pf::gfx::Rect;

namespace {

std::shared_ptr<const pf::gfx::Image> cellBackground(const char* name) {
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(name, true);
    return image ? image->stretchableImageWithLeftCapWidthTopCapHeight(0, 5) : nullptr;
}

}  // namespace

NvShareMessageContentCell::NvShareMessageContentCell(const std::string& reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, reuseIdentifier),
      darkBackground_(cellBackground("PickedSMS/CellBg2ForPickedSMS.png")),
      lightBackground_(cellBackground("PickedSMS/CellBg1ForPickedSMS.png")) {
    backgroundImageView_ = std::make_shared<pf::ui::ImageView>(lightBackground_);
    contentView()->addSubview(backgroundImageView_);
    messageLabel_ = std::make_shared<NvHighlightLabel>();
    messageLabel_->setBackgroundColor(Color::clearColor());
    messageLabel_->setTextColor(NvFavorateMessageTableCell::textColor());
    messageLabel_->setHighlightColor(Color::orangeColor());
    contentView()->addSubview(messageLabel_);
    starView_ = std::make_shared<NvStarView>(Rect{});
    starView_->setMaxStarCount(kMaxStars);
    contentView()->addSubview(starView_);
    favorateBadge_ = std::make_shared<pf::ui::ImageView>(badgeFrame(false));
    favorateBadge_->setImage(ObrImagePool::defaultPool().IconImageForNameCache("PickedSMS/FavorateIcon.png", true));
    favorateBadge_->setAlpha(0);
    contentView()->addSubview(favorateBadge_);
}

Rect NvShareMessageContentCell::badgeFrame(bool favorate) {
    return favorate ? Rect{282, 0, kBadgeSize, kBadgeSize} : Rect{320, -kBadgeSize, kBadgeSize, kBadgeSize};
}

double NvShareMessageContentCell::heightOfMessage(const Content& content) {
    const auto ranges = content.mr.length != 0 ? std::vector{content.mr} : std::vector<pf::gfx::Range>{};
    return NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor(
        content.msg, ranges, {kTextWidth, 480}, NvFavorateMessageTableCell::textColor(), Color::orangeColor());
}

double NvShareMessageContentCell::heightOfCell(const Content& content) {
    return heightOfMessage(content) + 12 + 7 + heightOfStar(content) + 12;
}

void NvShareMessageContentCell::setContent(const Content& content) {
    if (!content.msg.empty()) {
        messageLabel_->setFrame(Rect{12, 12, kTextWidth, heightOfMessage(content)});
        messageLabel_->setHighlightRanges(content.mr.length != 0 ? std::vector{content.mr}
                                                                 : std::vector<pf::gfx::Range>{});
        messageLabel_->setText(content.msg);
    }
    if (content.star && *content.star >= 0) {
        starView_->setFrame(Rect{12, messageLabel_->frame().maxY() + 7, kTextWidth, NvStarView::kStarSize});
        starView_->setStarCount(unsigned(*content.star));
    }
    backgroundImageView_->setFrame(Rect{0, 0, 320, heightOfCell(content)});
}

void NvShareMessageContentCell::setIsDarkBackground(bool dark) {
    isDarkBackground_ = dark;
    backgroundImageView_->setImage(dark ? darkBackground_ : lightBackground_);
}

void NvShareMessageContentCell::setIsFavorateAnimated(bool favorate, bool animated) {
    if (favorate == isFavorate_) return;
    const bool was = isFavorate_;
    isFavorate_ = favorate;
    auto badge = favorateBadge_;
    if (!animated) {
        badge->setFrame(badgeFrame(favorate));
        badge->setAlpha(favorate ? 1 : 0);
        return;
    }
    badge->setFrame(badgeFrame(was));
    badge->setAlpha(was ? 1 : 0);
    pf::ui::View::animateWithDurationAnimationsCompletion(
        kBadgeSeconds,
        [badge, favorate] {
            badge->setFrame(badgeFrame(favorate));
            badge->setAlpha(favorate ? 1 : 0);
        },
        {});
}
