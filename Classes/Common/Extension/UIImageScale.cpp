#include "Classes/Common/Extension/UIImageScale.h"

#include <cmath>
#include <numbers>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/Core/Device.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/ImageContext.h"

using pf::gfx::ImageOrientation;

UIImageScale::ImageRef UIImageScale::imageForCameraAndFilterWithName(const std::string& name) {
    return ObrImagePool::defaultPool().ImageForNameBasePathCache(name, "resource/icon/CameraAndFilter", true);
}

UIImageScale::ImageRef UIImageScale::cropAndResizeImage(const pf::gfx::Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    const int side = std::min(w, h), offset = (std::max(w, h) - side) / 2;
    const pf::gfx::Rect square = w > h ? pf::gfx::Rect(offset, 0, side, side) : pf::gfx::Rect(0, offset, side, side);
    const bool keepsOrientation = pf::Device::compareVersions(pf::Device::systemVersion(), "4.0") > 0;
    // A square of 640 or more is averaged straight into the result, turned upright; a smaller
    // one is cut and drawn at 640 x 640, which enlarges it smoothly.
    if (auto shrunk = pf::gfx::Image::imageWithAreaAverage(image, square, kFilterSide, kFilterSide,
                                                           keepsOrientation ? image.imageOrientation()
                                                                            : ImageOrientation::Up))
        return shrunk;
    auto cut = croppedImage(image, square);
    if (!cut) return nullptr;
    if (keepsOrientation) cut = pf::gfx::Image::imageWithImageScaleOrientation(*cut, image.scale(), image.imageOrientation());
    pf::gfx::ImageContext::begin({double(kFilterSide), double(kFilterSide)}, false, 1.0);
    cut->drawInRect({0, 0, double(kFilterSide), double(kFilterSide)});
    auto result = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return result;
}

UIImageScale::ImageRef UIImageScale::resizedImageInterpolationQualityBitmapInfo(const pf::gfx::Image& image,
                                                                               pf::gfx::Size size,
                                                                               pf::gfx::InterpolationQuality quality,
                                                                               uint32_t bitmapInfo) {
    return resizedImageTransformDrawTransposedInterpolationQualityBitmapInfo(
        image, size, transformForOrientation(image, size), pf::gfx::isQuarterTurn(image.imageOrientation()), quality,
        bitmapInfo);
}

UIImageScale::ImageRef UIImageScale::resizedImageTransformDrawTransposedInterpolationQualityBitmapInfo(
    const pf::gfx::Image& image, pf::gfx::Size size, const pf::gfx::AffineTransform& transform, bool transposed,
    pf::gfx::InterpolationQuality quality, uint32_t bitmapInfo) {
    const int w = int(std::ceil(size.width)), h = int(std::ceil(size.height));
    auto ctx = pf::gfx::BitmapContext::create(nullptr, w, h, image.bitsPerComponent(), 0,
                                              pf::gfx::ColorSpace::DeviceRGB, bitmapInfo);
    if (!ctx) return nullptr;
    ctx->concatCTM(transform);
    ctx->setInterpolationQuality(quality);
    ctx->drawImage(transposed ? pf::gfx::Rect(0, 0, h, w) : pf::gfx::Rect(0, 0, w, h), image);
    return ctx->makeImage();
}

pf::gfx::AffineTransform UIImageScale::transformForOrientation(const pf::gfx::Image& image, pf::gfx::Size size) {
    constexpr double pi = std::numbers::pi;
    const double w = size.width, h = size.height;
    pf::gfx::AffineTransform t;
    switch (image.imageOrientation()) {
        case ImageOrientation::Down:
        case ImageOrientation::DownMirrored: t = t.translated(w, h).rotated(pi); break;
        case ImageOrientation::Left:
        case ImageOrientation::LeftMirrored: t = t.translated(w, 0).rotated(pi / 2); break;
        case ImageOrientation::Right:
        case ImageOrientation::RightMirrored: t = t.translated(0, h).rotated(-pi / 2); break;
        default: break;
    }
    switch (image.imageOrientation()) {
        case ImageOrientation::UpMirrored:
        case ImageOrientation::DownMirrored: t = t.translated(w, 0).scaled(-1, 1); break;
        case ImageOrientation::LeftMirrored:
        case ImageOrientation::RightMirrored: t = t.translated(h, 0).scaled(-1, 1); break;
        default: break;
    }
    return t;
}

UIImageScale::ImageRef UIImageScale::croppedImage(const pf::gfx::Image& image, const pf::gfx::Rect& rect) {
    const pf::gfx::Rect bounds(0, 0, image.pixelWidth(), image.pixelHeight());
    const pf::gfx::Rect cut = rect.standardized().intersection(bounds);
    if (cut.isNull() || cut.isEmpty()) return nullptr;
    const int x = int(std::floor(cut.minX())), y = int(std::floor(cut.minY()));
    const int w = int(std::ceil(cut.maxX())) - x, h = int(std::ceil(cut.maxY())) - y;
    auto ctx = pf::gfx::BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                              pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    if (!ctx) return nullptr;
    const auto stored = pf::gfx::Image::imageWithImageScaleOrientation(image, 1, ImageOrientation::Up);
    ctx->setBlendMode(pf::gfx::BlendMode::Copy);
    // The bitmap's top row lands at the rectangle's top: stored row y at the context's top.
    ctx->drawImage({double(-x), double(h + y - image.pixelHeight()), bounds.width(), bounds.height()}, *stored);
    return ctx->makeImage();
}
