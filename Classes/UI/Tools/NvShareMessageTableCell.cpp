/*
 * Builds a category row once and lays it out again whenever content is set. The constructor
 * creates the four elements and adds them to the content view, and setContent then gives them
 * frames and images. parts is the shared list that both use to reach the elements together.
 */
#include "Classes/UI/Tools/NvShareMessageTableCell.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Graphics/Font.h"

using pf::gfx::Rect;

NvShareMessageTableCell::NvShareMessageTableCell(const std::string& reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, reuseIdentifier) {
    auto background = std::make_shared<pf::ui::View>();
    background->setBackgroundColor(pf::gfx::Color::whiteColor());
    setBackgroundView(background);
    setAccessoryType(pf::ui::TableViewCellAccessoryType::DisclosureIndicator);
    frameView_ = std::make_shared<pf::ui::ImageView>();
    pictureView_ = std::make_shared<pf::ui::ImageView>();
    pictureView_->setContentMode(pf::ui::ContentMode::ScaleAspectFit);
    titleLabel_ = std::make_shared<pf::ui::Label>();
    titleLabel_->setFont(pf::gfx::Font::boldSystemFontOfSize(16));
    titleLabel_->setBackgroundColor(pf::gfx::Color::clearColor());
    titleLabel_->setLineBreakMode(pf::gfx::LineBreakMode::TailTruncation);
    markView_ = std::make_shared<pf::ui::ImageView>();
    for (const auto& v : parts()) contentView()->addSubview(v);
}

// The order is also the stacking order, because the constructor adds the views in this sequence:
// the picture has to come after the frame to lie on top of it.
std::array<std::shared_ptr<pf::ui::View>, 4> NvShareMessageTableCell::parts() const {
    return {frameView_, pictureView_, titleLabel_, markView_};
}

std::optional<std::string> NvShareMessageTableCell::markImageName(int flag) {
    if (flag == kFlagNew) return "Setting_Tab/new.png";
    if (flag == kFlagHot) return "Zl_Tool/Zl_Toolbox_hot.png";
    return std::nullopt;
}

void NvShareMessageTableCell::setContent(const std::optional<Content>& content) {
    if (!content) {
        for (const auto& v : parts()) v->setFrame({});
        return;
    }
    auto& pool = ObrImagePool::defaultPool();
    frameView_->setFrame(Rect{7, 7, 50, 33});
    frameView_->setImage(pool.IconImageForNameCache("PickedSMS/IconFrameForPickedSMS.png", true));
    // Sits 3 points inside the frame on each side: 7 + 3 = 10, 50 - 6 = 44 and 33 - 6 = 27.
    pictureView_->setFrame(Rect{10, 10, 44, 27});
    pictureView_->setImage(content->image.empty() ? nullptr : pool.ImageForName(content->image));
    titleLabel_->setFrame(Rect{68, 14, 175, 20});
    if (!content->title.empty()) titleLabel_->setText(content->title);
    markView_->setFrame(Rect{258, 14, 36, 19});
    const auto mark = markImageName(content->flag);
    // Set to null for a flag without a mark, such as 0, so a reused cell does not keep the badge
    // of its previous row.
    markView_->setImage(mark ? pool.IconImageForNameCache(*mark, true) : nullptr);
}
