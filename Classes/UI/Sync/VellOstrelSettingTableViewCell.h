#pragma once
// A settings row of the sync screens: an optional icon and a black title on the left, a gray
// detail text ending at x = 285 with an optional small icon before it, all centred
// vertically in the row. Parts are made when first set and all removed on reuse.
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableViewCell.h"

class VellOstrelSettingTableViewCell : public pf::ui::TableViewCell {
public:
    static constexpr double kLeft = 15, kIconGap = 4, kDetailRight = 285, kFontSize = 18;

    VellOstrelSettingTableViewCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier)
        : pf::ui::TableViewCell(style, std::move(reuseIdentifier)) {}

    void setTitleWithIconImage(const std::string& title, std::shared_ptr<const pf::gfx::Image> icon);
    void setTitle(const std::string& title);
    void setDetailTitle(const std::string& detail);
    void setDetailTitleWithSubIconImage(const std::string& detail, std::shared_ptr<const pf::gfx::Image> icon);
    // Rows of this kind show no warning.
    void setWarn(const std::string&) {}
    void clearCell();

    void prepareForReuse() override;
    void layoutSubviews() override;

    const std::shared_ptr<pf::ui::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<pf::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::ui::ImageView>& subIconImageView() const { return subIconImageView_; }
    const std::shared_ptr<pf::ui::Label>& detailTitleLabel() const { return detailTitleLabel_; }
    const std::shared_ptr<pf::ui::Label>& warnLabel() const { return warnLabel_; }

private:
    std::shared_ptr<pf::ui::Label> makeLabel(const pf::gfx::Color& color);
    void place();

    std::shared_ptr<pf::ui::ImageView> iconImageView_, subIconImageView_;
    std::shared_ptr<pf::ui::Label> titleLabel_, detailTitleLabel_, warnLabel_;
};
