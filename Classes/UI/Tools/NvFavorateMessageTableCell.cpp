#include "Classes/UI/Tools/NvFavorateMessageTableCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"

using pf::gfx::Color;
using pf::gfx::Rect;

NvFavorateMessageTableCell::NvFavorateMessageTableCell(const std::string& reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, reuseIdentifier) {
    auto background = std::make_shared<pf::ui::View>();
    background->setBackgroundColor(Color::whiteColor());
    setBackgroundView(background);
    backgroundImageView_ = std::make_shared<pf::ui::ImageView>();
    contentView()->addSubview(backgroundImageView_);
    messageLabel_ = std::make_shared<NvHighlightLabel>();
    messageLabel_->setBackgroundColor(Color::clearColor());
    messageLabel_->setTextColor(textColor());
    messageLabel_->setHighlightColor(Color::orangeColor());
    contentView()->addSubview(messageLabel_);
    categoryLabel_ = std::make_shared<pf::ui::Label>();
    categoryLabel_->setBackgroundColor(Color::clearColor());
    categoryLabel_->setFont(pf::gfx::Font::systemFontOfSize(14));
    categoryLabel_->setTextAlignment(pf::gfx::TextAlignment::Right);
    categoryLabel_->setTextColor(Color::colorWithRGB255(160, 160, 160));
    categoryLabel_->setNumberOfLines(0);
    contentView()->addSubview(categoryLabel_);
}

double NvFavorateMessageTableCell::heightOfText(const Content& content) {
    if (content.msg.empty()) return 0;
    return NvHighlightLabel::heightOfTextHighlightRangesConstrainSizeTextColorHighlightColor(
        content.msg, {}, {kTextWidth, 480}, textColor(), Color::orangeColor());
}

double NvFavorateMessageTableCell::heightOfCategory(const Content& content) {
    if (content.cate.empty()) return 0;
    return pf::gfx::StringDrawing::sizeWithFontConstrainedToSizeLineBreakMode(
               content.cate, *pf::gfx::Font::systemFontOfSize(14), {kTextWidth, 480}, pf::gfx::LineBreakMode::WordWrap)
        .height;
}

double NvFavorateMessageTableCell::heightOfCell(const Content& content) {
    return heightOfText(content) + heightOfCategory(content) + 32;
}

void NvFavorateMessageTableCell::setContent(const Content& content) {
    const double textHeight = heightOfText(content);
    messageLabel_->setFrame(Rect{12, 12, kTextWidth, textHeight});
    messageLabel_->setHighlightRanges(content.matchRange.length != 0 ? std::vector{content.matchRange}
                                                                     : std::vector<pf::gfx::Range>{});
    messageLabel_->setText(content.msg);
    categoryLabel_->setFrame(Rect{12, textHeight + 22, kTextWidth, heightOfCategory(content)});
    categoryLabel_->setText(content.cate);
    const char* bg = content.index % 2 ? "PickedSMS/CellBg2ForPickedSMS.png" : "PickedSMS/CellBg1ForPickedSMS.png";
    auto image = ObrImagePool::defaultPool().IconImageForNameCache(bg, true);
    backgroundImageView_->setImage(image ? image->stretchableImageWithLeftCapWidthTopCapHeight(0, 5) : nullptr);
    backgroundImageView_->setFrame(Rect{0, 0, 320, heightOfCell(content)});
}
