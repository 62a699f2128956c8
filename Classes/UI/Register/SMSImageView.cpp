#include "Classes/UI/Register/SMSImageView.h"

#include <algorithm>

using namespace pf::ui;

SMSImageView::SMSImageView(const pf::gfx::Rect& frame) : ImageView(frame) {
    setBackgroundColor(pf::gfx::Color::clearColor());
    setUserInteractionEnabled(true);
    setContentMode(ContentMode::ScaleToFill);
}

void SMSImageView::SetImageData(const pf::Data& data) {
    pImage_ = pf::gfx::Image::imageWithData(data);
    setImage(pImage_);
}

void SMSImageView::startAnimating() {
    if (pAnimation_) pAnimation_->removeFromSuperview();
    pAnimation_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
    const double side = std::min(bounds().size.width, bounds().size.height) / 2;
    pAnimation_->setFrame({(bounds().size.width - side) / 2, (bounds().size.height - side) / 2, side, side});
    addSubview(pAnimation_);
    pAnimation_->startAnimating();
}

void SMSImageView::stopAnimating() {
    if (!pAnimation_) return;
    pAnimation_->stopAnimating();
    pAnimation_->removeFromSuperview();
    pAnimation_.reset();
}
