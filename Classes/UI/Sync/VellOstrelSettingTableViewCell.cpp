/*
 * The row's views are made lazily and positioned by hand: a setter creates its view on first use,
 * stores the new content and runs place(), which recomputes the frames from the row's current
 * bounds. Layout passes run the same place(), so a changed row height is picked up without setting
 * the content again. Clearing the row drops the views, and the next setter begins with a new one.
 */
#include "Classes/UI/Sync/VellOstrelSettingTableViewCell.h"

#include "Platform/Graphics/Font.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

std::shared_ptr<Label> VellOstrelSettingTableViewCell::makeLabel(const Color& color) {
    auto label = std::make_shared<Label>();
    label->setFont(pf::gfx::Font::systemFontOfSize(kFontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(label);
    return label;
}

void VellOstrelSettingTableViewCell::setTitleWithIconImage(const std::string& title,
                                                           std::shared_ptr<const pf::gfx::Image> icon) {
    if (!iconImageView_) {
        iconImageView_ = std::make_shared<ImageView>();
        contentView()->addSubview(iconImageView_);
    }
    // The image must be in before setTitle(), whose place() reads its width to find where the
    // title starts; with a null image the title starts at the left margin.
    iconImageView_->setImage(std::move(icon));
    setTitle(title);
}

void VellOstrelSettingTableViewCell::setTitle(const std::string& title) {
    if (!titleLabel_) titleLabel_ = makeLabel(Color::blackColor());
    titleLabel_->setText(title);
    place();
}

void VellOstrelSettingTableViewCell::setDetailTitle(const std::string& detail) {
    if (!detailTitleLabel_) detailTitleLabel_ = makeLabel(Color::grayColor());
    detailTitleLabel_->setText(detail);
    place();
}

void VellOstrelSettingTableViewCell::setDetailTitleWithSubIconImage(const std::string& detail,
                                                                    std::shared_ptr<const pf::gfx::Image> icon) {
    if (!subIconImageView_) {
        subIconImageView_ = std::make_shared<ImageView>();
        contentView()->addSubview(subIconImageView_);
    }
    subIconImageView_->setImage(std::move(icon));
    setDetailTitle(detail);
}

void VellOstrelSettingTableViewCell::clearCell() {
    for (auto* part : {&iconImageView_, &subIconImageView_})
        if (*part) {
            (*part)->removeFromSuperview();
            // Resetting through the pointer nulls the member itself, which is what the setters
            // test; if the view were only detached, they would go on filling one that is no longer
            // in the row.
            part->reset();
        }
    for (auto* part : {&titleLabel_, &detailTitleLabel_, &warnLabel_})
        if (*part) {
            (*part)->removeFromSuperview();
            part->reset();
        }
}

void VellOstrelSettingTableViewCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    clearCell();
}

void VellOstrelSettingTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    place();
}

void VellOstrelSettingTableViewCell::place() {
    const double h = bounds().height();
    // A part 20 high in a row of 44 gets y = (44 - 20) / 2 = 12.
    const auto centred = [h](View& v, double x, double width, double height) {
        v.setFrame(Rect{x, (h - height) / 2, width, height});
    };
    double x = kLeft;
    if (iconImageView_ && iconImageView_->image()) {
        const auto size = iconImageView_->image()->size();
        centred(*iconImageView_, x, size.width, size.height);
        x += size.width + kIconGap;
    }
    if (titleLabel_) {
        const auto size = titleLabel_->sizeThatFits({1e6, h});
        centred(*titleLabel_, x, size.width, size.height);
    }
    // The right side is laid out leftwards from its fixed edge: a detail 60 wide starts at 285 -
    // 60 = 225, and a sub icon 16 wide then starts at 225 - 4 - 16 = 205. Without a detail label
    // that icon ends at 281.
    double right = kDetailRight;
    if (detailTitleLabel_) {
        const auto size = detailTitleLabel_->sizeThatFits({1e6, h});
        centred(*detailTitleLabel_, right - size.width, size.width, size.height);
        right -= size.width;
    }
    if (subIconImageView_ && subIconImageView_->image()) {
        const auto size = subIconImageView_->image()->size();
        centred(*subIconImageView_, right - kIconGap - size.width, size.width, size.height);
    }
}
