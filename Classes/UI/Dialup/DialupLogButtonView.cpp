#include "Classes/UI/Dialup/DialupLogButtonView.h"

#include "Classes/Common/Extension/ObrImagePool.h"

using pf::gfx::Color;

std::shared_ptr<DialupLogButtonView> DialupLogButtonView::create(const pf::gfx::Rect& frame, const std::string& title,
                                                                 const std::string& icon, int tag) {
    auto b = std::make_shared<DialupLogButtonView>(frame);
    auto& pool = ObrImagePool::defaultPool();
    auto normal = pool.IconImageForNameCache("NvPersonViewController/ActionButton.png", true);
    auto pressed = pool.IconImageForNameCache("NvPersonViewController/ActionButton_press.png", true);
    if (normal) b->setBackgroundImageForState(normal->stretchableImageWithLeftCapWidthTopCapHeight(20, 5), pf::ui::ControlState::Normal);
    if (pressed)
        b->setBackgroundImageForState(pressed->stretchableImageWithLeftCapWidthTopCapHeight(20, 5), pf::ui::ControlState::Highlighted);
    b->icon_ = std::make_shared<pf::ui::ImageView>(pf::gfx::Rect{32, 5, 30, 30});
    b->icon_->setImage(pool.IconImageForNameCache(icon, true));
    b->icon_->setContentMode(pf::ui::ContentMode::ScaleAspectFit);
    b->caption_ = std::make_shared<pf::ui::Label>(pf::gfx::Rect{0, frame.size.height - 20, frame.size.width, 18});
    b->caption_->setText(title);
    b->caption_->setFont(pf::gfx::Font::boldSystemFontOfSize(12));
    b->caption_->setTextColor(Color::whiteColor());
    b->caption_->setBackgroundColor(Color::clearColor());
    b->caption_->setTextAlignment(pf::gfx::TextAlignment::Center);
    b->addSubview(b->icon_);
    b->addSubview(b->caption_);
    b->setTag(tag);
    return b;
}
