#include "Classes/Common/Extension/UIImageResize.h"

#include "Platform/Graphics/BitmapContext.h"

pf::gfx::Rect UIImageResize::drawnRect(pf::gfx::Size image, pf::gfx::Size size) {
    if (image.width <= 0 || image.height <= 0) return {0, 0, size.width, size.height};
    const double widthRatio = size.width / image.width, heightRatio = size.height / image.height;
    double w = size.width, h = size.height;
    if (widthRatio > heightRatio)
        h = image.height * widthRatio;
    else
        w = image.width * heightRatio;
    return {(size.width - w) / 2, (size.height - h) / 2, w, h};
}

std::shared_ptr<pf::gfx::Image> UIImageResize::imageOnNewSize(const pf::gfx::Image& image, pf::gfx::Size size) {
    auto ctx = pf::gfx::BitmapContext::create(nullptr, int(size.width), int(size.height), 8, 0,
                                              pf::gfx::ColorSpace::DeviceRGB, pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    if (!ctx) return nullptr;
    ctx->drawImage(drawnRect(image.size(), size), image);
    return ctx->makeImage();
}
