#include "Classes/UI/Tools/NvStarView.h"

#include "Classes/Common/Extension/ObrImagePool.h"

NvStarView::NvStarView(const pf::gfx::Rect& frame) : View(frame) { setBackgroundColor(pf::gfx::Color::clearColor()); }

void NvStarView::setMaxStarCount(unsigned count) {
    if (count == maxStarCount_) return;
    maxStarCount_ = count;
    for (const auto& star : starViews_) star->removeFromSuperview();
    starViews_.clear();
    for (unsigned i = 0; i < count; ++i) {
        const double x = alignment_ == kAlignLeft ? kStarPitch * i : kRightEdge - (kStarPitch * (count - 1 - i) + kStarSize);
        auto star = std::make_shared<pf::ui::ImageView>(pf::gfx::Rect{x, 0, kStarSize, kStarSize});
        star->setContentMode(pf::ui::ContentMode::ScaleAspectFit);
        addSubview(star);
        starViews_.push_back(star);
    }
    updateStarImages();
}

void NvStarView::setStarCount(unsigned count) {
    if (count == starCount_) return;
    starCount_ = count;
    updateStarImages();
}

void NvStarView::updateStarImages() {
    auto& pool = ObrImagePool::defaultPool();
    const auto full = pool.IconImageForNameCache("PickedSMS/StarForPickedSMS.png", true);
    const auto empty = pool.IconImageForNameCache("PickedSMS/UnstarForPickedSMS.png", true);
    for (size_t i = 0; i < starViews_.size(); ++i) starViews_[i]->setImage(i < starCount_ ? full : empty);
}
