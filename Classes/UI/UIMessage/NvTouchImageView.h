#pragma once
// An image view that shows selImage while a finger is on it and norImage after; the touches
// then go on up the chain as usual.
#include <memory>

#include "Platform/UI/ImageView.h"

class NvTouchImageView : public pf::ui::ImageView {
public:
    using ImageView::ImageView;

    const std::shared_ptr<const pf::gfx::Image>& norImage() const { return norImage_; }
    void setNorImage(std::shared_ptr<const pf::gfx::Image> image) { norImage_ = std::move(image); }
    const std::shared_ptr<const pf::gfx::Image>& selImage() const { return selImage_; }
    void setSelImage(std::shared_ptr<const pf::gfx::Image> image) { selImage_ = std::move(image); }

    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

private:
    std::shared_ptr<const pf::gfx::Image> norImage_, selImage_;
};
