#include "Classes/Common/Extension/UIImageIconAdditions.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/Extension/AddRoundedRectToContext.h"
#include "Platform/Core/Device.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/ImageContext.h"

using pf::gfx::BitmapContext;
using pf::gfx::ImageOrientation;

namespace {

void roundedSquare(pf::gfx::Context& ctx, double w, double r) {
    ctx.beginPath();
    ctx.moveToPoint(0, w / 2);
    ctx.addArcToPoint(0, 0, w / 2, 0, r);
    ctx.addArcToPoint(w, 0, w, w / 2, r);
    ctx.addArcToPoint(w, w, w / 2, w, r);
    ctx.addArcToPoint(0, w, 0, w / 2, r);
    ctx.closePath();
}

// A rectangle at the origin whose corners are quarter ellipses of radii rx × ry.
void roundedRect(pf::gfx::Context& ctx, double w, double h, double rx, double ry) {
    ctx.beginPath();
    if (rx <= 0 || ry <= 0) {
        ctx.addRect({0, 0, w, h});
        return;
    }
    // Circular arcs of radius 1 in a space stretched by the radii; the path keeps its device points.
    ctx.saveGState();
    ctx.scaleCTM(rx, ry);
    const double fw = w / rx, fh = h / ry;
    ctx.moveToPoint(fw, fh / 2);
    ctx.addArcToPoint(fw, fh, fw / 2, fh, 1);
    ctx.addArcToPoint(0, fh, 0, fh / 2, 1);
    ctx.addArcToPoint(0, 0, fw / 2, 0, 1);
    ctx.addArcToPoint(fw, 0, fw, fh / 2, 1);
    ctx.closePath();
    ctx.restoreGState();
}

}  // namespace

UIImageIconAdditions::ImageRef UIImageIconAdditions::iconImageWithWidthCornerRadiusBorderBorderColor(
    const pf::gfx::Image& image, double width, double radius, double border, const pf::gfx::Color& borderColour) {
    double w = width, r = radius, b = border, scale = 1;
    // Double-density screens get a picture of twice the pixels, whatever the device model.
    if (pf::Device::screenScale() == 2) {
        w *= 2;
        r *= 2;
        b *= 2;
        scale = 2;
    }
    const int side = int(w);
    if (side <= 0) return nullptr;
    auto ctx = BitmapContext::create(nullptr, side, side, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                     pf::gfx::BitmapInfo::AlphaPremultipliedFirst);
    if (!ctx) return nullptr;
    roundedSquare(*ctx, w, r);
    ctx->clip();
    roundedSquare(*ctx, w, r);
    ctx->setFillColor({1, 1, 1, 1});
    ctx->setStrokeColor(borderColour);
    ctx->setLineWidth(b);
    ctx->drawPath(pf::gfx::PathDrawingMode::EOFillStroke);

    // The picture as displayed, at its own proportions, its middle filling the square inside
    // the border. Turned and mirrored pictures are drawn upright (the turns the original made
    // with the stored bitmap left most orientations blank or upside down).
    const auto size = image.size();
    const double fw = std::floor(w) - 2 * b;
    const bool wide = size.width > size.height;
    const double k = wide ? size.width / size.height : size.height / size.width;
    const double along = std::floor(k * w) - 2 * b, offset = std::floor((k - 1) * -0.5 * w) + b;
    const pf::gfx::Rect rect = wide ? pf::gfx::Rect{offset, b, along, fw} : pf::gfx::Rect{b, offset, fw, along};
    // The bitmap context's y axis points up; drawing upright needs it pointing down.
    ctx->translateCTM(0, side);
    ctx->scaleCTM(1, -1);
    ctx->drawImageUpright({rect.x(), side - rect.maxY(), rect.width(), rect.height()}, image);
    return pf::gfx::Image::imageWithImageScaleOrientation(*ctx->makeImage(), scale, ImageOrientation::Up);
}

UIImageIconAdditions::ImageRef UIImageIconAdditions::iconImageWithWidthCornerRadius(const pf::gfx::Image& image,
                                                                                   double width, double radius) {
    return iconImageWithWidthCornerRadiusBorderBorderColor(image, width, radius, 0, {0, 0, 0, 0});
}

UIImageIconAdditions::ImageRef UIImageIconAdditions::imageWithRadius(const pf::gfx::Image& image, double radius) {
    const auto size = image.size();
    pf::gfx::ImageContext::begin(size, false, 1.0);
    auto* ctx = pf::gfx::Context::current();
    // Like a layer's corner radius, a radius too large for the picture rounds as far as it can.
    AddRoundedRectToContext(*ctx, {0, 0, size.width, size.height},
                            std::min(radius, std::min(size.width, size.height) / 2));
    ctx->clip();
    image.drawInRect({0, 0, size.width, size.height});
    auto result = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return result;
}

UIImageIconAdditions::ImageRef UIImageIconAdditions::newRoundCornerImage(ImageRef image, int ovalWidth,
                                                                        int ovalHeight) {
    if (!image) return nullptr;
    const int w = int(image->size().width), h = int(image->size().height);
    if (w <= 0 || h <= 0) return nullptr;
    auto ctx = BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                     pf::gfx::BitmapInfo::AlphaPremultipliedFirst);
    if (!ctx) return nullptr;
    // Radii beyond half a side would make the arcs overlap.
    roundedRect(*ctx, w, h, std::min(std::max(ovalWidth, 0), w / 2), std::min(std::max(ovalHeight, 0), h / 2));
    ctx->clip();
    ctx->clearRect({0, 0, double(w), double(h)});
    ctx->drawImage({0, 0, double(w), double(h)}, *image);
    return ctx->makeImage();
}

UIImageIconAdditions::ImageRef UIImageIconAdditions::grayImage(const pf::gfx::Image& image) {
    const int w = int(image.size().width), h = int(image.size().height);
    if (w <= 0 || h <= 0) return nullptr;
    auto ctx = BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                     pf::gfx::BitmapInfo::AlphaPremultipliedLast | pf::gfx::BitmapInfo::ByteOrder32Little);
    if (!ctx) return nullptr;
    ctx->drawImage({0, 0, double(w), double(h)}, image);
    // Little-endian RGBA words: bytes are alpha, blue, green, red.
    for (int y = 0; y < h; ++y) {
        uint8_t* row = ctx->data() + size_t(y) * ctx->bytesPerRow();
        for (int x = 0; x < w; ++x) {
            uint8_t* px = row + x * 4;
            const auto g = uint8_t(0.3 * px[3] + 0.59 * px[2] + 0.11 * px[1]);
            px[1] = px[2] = px[3] = g;
        }
    }
    return ctx->makeImage();
}

UIImageIconAdditions::ImageRef UIImageIconAdditions::scaleToSize(const pf::gfx::Image& image, pf::gfx::Size size) {
    pf::gfx::ImageContext::begin(size, false, 1.0);
    image.drawInRect({0, 0, size.width, size.height});
    auto result = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return result;
}

bool UIImageIconAdditions::writeToFileUseType(const pf::gfx::Image& image, const std::string& path, int type) {
    return pf::Files::writeAtomically(path, type == 1 ? image.jpegData(1.0) : image.pngData());
}

bool UIImageIconAdditions::isEqualToImage(const pf::gfx::Image& image, const pf::gfx::Image* other) {
    return other && image.pngData() == other->pngData();
}
