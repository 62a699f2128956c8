// The picture screen's layout: fitting a picture into the screen, centring it, the bars and
// turning the phone.
#include "Classes/UI/UIMessage/MyPhotoImage.h"

#include "Classes/UI/UIMessage/MyScrollView.h"
#include "Platform/Core/Device.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"

using namespace pf::ui;
using pf::gfx::Rect;

namespace {
constexpr double kPortraitWidth = 320, kPortraitHeight = 480;

bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
}  // namespace

Rect MyPhotoImage::getTransFormRectSize(const pf::gfx::Image& image, pf::gfx::Size area) {
    const pf::gfx::Size size = image.size();
    if (size.width <= area.width && size.height <= area.height) return {0, 0, size.width, size.height};
    const double rw = area.width / size.width, rh = area.height / size.height;
    if (rw <= rh) return {0, 0, area.width, size.height * rw};
    return {0, 0, size.width * rh, area.height};
}

std::shared_ptr<const pf::gfx::Image> MyPhotoImage::transformImageWidthHeight(const pf::gfx::Image& image,
                                                                              double width, double height) {
    const Rect fitted = getTransFormRectSize(image, {width, height});
    if (fitted.isEmpty()) return nullptr;
    pf::gfx::ImageContext::begin(fitted.size, false, 1.0);
    image.drawInRect(fitted);
    auto drawn = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return drawn ? pf::gfx::Image::imageWithData(drawn->jpegData(1.0)) : nullptr;
}


void MyPhotoImage::keepInCenter() {
    if (!showView_ || !subImageView_) return;
    const double offset = Application::sharedApplication().isStatusBarHidden() ? 0 : kBarOffset;
    const Rect sv = showView_->frame();
    showView_->setCenter({sv.width() / 2, sv.height() / 2 - offset});
    const auto shown = subImageView_->image();
    const double scale =
        shown && pf::Device::compareVersions(pf::Device::systemVersion(), "4.0") >= 0 ? shown->scale() : 0;
    const Rect iv = subImageView_->frame();
    switch (interfaceOrientation()) {
    case InterfaceOrientation::Portrait:
        if (iv.width() >= iv.height()) {
            const double x = scale * iv.width() > kPortraitWidth ? subImageView_->center().x : sv.width() / 2;
            subImageView_->setCenter({x, 240});
        }
        break;
    case InterfaceOrientation::LandscapeLeft:
    case InterfaceOrientation::LandscapeRight:
        if (iv.height() >= iv.width()) {
            const double y = scale * iv.height() > kPortraitHeight ? subImageView_->center().y : sv.height() / 2;
            subImageView_->setCenter({240, y});
        }
        break;
    case InterfaceOrientation::PortraitUpsideDown: break;
    }
}

void MyPhotoImage::switchNavigationBar() {
    auto nav = navigationController();
    if (!nav) return;
    if (nav->isNavigationBarHidden()) {
        Application::sharedApplication().setStatusBarHidden(false);
        nav->setNavigationBarHidden(false);
        keepInCenter();
    } else {
        dismiss();
    }
}

void MyPhotoImage::dismiss() {
    auto nav = navigationController();
    if (!nav || nav->isNavigationBarHidden()) return;
    Application::sharedApplication().setStatusBarHidden(true);
    nav->setNavigationBarHidden(true);
    keepInCenter();
}

bool MyPhotoImage::shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) {
    return isDownloadFinish_ && (o == InterfaceOrientation::Portrait || isLandscape(o));
}

void MyPhotoImage::willRotateToInterfaceOrientationDuration(InterfaceOrientation to, double) {
    if (!showView_ || !subImageView_) return;
    pf::gfx::Point middle;
    pf::gfx::Size area;
    if (isLandscape(to)) {
        area = {kPortraitHeight, kPortraitWidth};
        middle = {240, 160};
    } else if (to == InterfaceOrientation::Portrait && isLandscape(interfaceOrientation())) {
        area = {kPortraitWidth, kPortraitHeight};
        middle = {160, 240};
    } else {
        return;
    }
    showView_->setZoomScale(1);
    showView_->setFrame({0, 0, area.width, area.height});
    if (sourceImage_) subImageView_->setFrame(getTransFormRectSize(*sourceImage_, area));
    auto nav = navigationController();
    const bool barShows = nav && !nav->isNavigationBarHidden();
    showView_->setCenter({middle.x, middle.y - (barShows ? kBarOffset : 0)});
    subImageView_->setCenter(middle);
}

void MyPhotoImage::viewWillDisappear(bool animated) {
    NvCommonController::viewWillDisappear(animated);
    if (auto nav = navigationController()) {
        auto bar = nav->navigationBar();
        bar->setTintColor(pf::gfx::Color::colorWithRGB255(50, 140, 190));
        bar->setAlpha(1);
        bar->setBarStyle(BarStyle::Default);
    }
}
