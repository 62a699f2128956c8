#include "Platform/Graphics/PaintTexture.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Image.h"

namespace pf::gfx {

PaintTexture::PaintTexture(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    width_ = width;
    height_ = height;
    rgba.resize(size_t(width) * size_t(height) * 4);
    texels_ = std::move(rgba);
}

PaintTexture PaintTexture::withImage(const Image& image) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = image.pixelARGB(x, y);
            const uint32_t a = argb >> 24;
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(((argb >> 16) & 0xFF) * a / 255);
            p[1] = uint8_t(((argb >> 8) & 0xFF) * a / 255);
            p[2] = uint8_t((argb & 0xFF) * a / 255);
            p[3] = uint8_t(a);
        }
    return PaintTexture(w, h, std::move(rgba));
}

PaintTexture::Tap PaintTexture::tap(float coordinate, int size) {
    const float u = coordinate * float(size) - 0.5f;
    const float f = std::floor(u);
    return {std::clamp(int(f), 0, size - 1), std::clamp(int(f) + 1, 0, size - 1), int(std::lround((u - f) * 256))};
}

}  // namespace pf::gfx
