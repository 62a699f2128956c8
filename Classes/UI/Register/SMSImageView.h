#pragma once
// The verify picture, with a spinner over it while the typed characters are being checked.
#include <memory>

#include "Platform/Core/Data.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ImageView.h"

class SMSImageView : public pf::ui::ImageView {
public:
    explicit SMSImageView(const pf::gfx::Rect& frame);

    std::shared_ptr<const pf::gfx::Image> pImage() const { return pImage_; }
    // Data that does not decode leaves the view empty.
    void SetImageData(const pf::Data& data);
    void startAnimating();
    void stopAnimating();
    const std::shared_ptr<pf::ui::ActivityIndicatorView>& pAnimation() const { return pAnimation_; }

private:
    std::shared_ptr<const pf::gfx::Image> pImage_;
    std::shared_ptr<pf::ui::ActivityIndicatorView> pAnimation_;
};
