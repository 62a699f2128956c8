#include "Platform/Graphics/PaintTexture.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Image.h"

namespace pf::gfx {

PaintTexture::PaintTexture(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return;
    width_ = width;
    height_ = height;
    texels_.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < texels_.size(); ++i) texels_[i] = rgba[i] / 255.0f;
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

std::array<float, 4> PaintTexture::sample(float s, float t) const {
    if (empty()) return {1, 1, 1, 1};
    const float u = s * float(width_) - 0.5f, v = t * float(height_) - 0.5f;
    const float fu = std::floor(u), fv = std::floor(v);
    const float ax = u - fu, ay = v - fv;
    const int x0 = std::clamp(int(fu), 0, width_ - 1), x1 = std::clamp(int(fu) + 1, 0, width_ - 1);
    const int y0 = std::clamp(int(fv), 0, height_ - 1), y1 = std::clamp(int(fv) + 1, 0, height_ - 1);
    const float* a = &texels_[(size_t(y0) * size_t(width_) + size_t(x0)) * 4];
    const float* b = &texels_[(size_t(y0) * size_t(width_) + size_t(x1)) * 4];
    const float* c = &texels_[(size_t(y1) * size_t(width_) + size_t(x0)) * 4];
    const float* d = &texels_[(size_t(y1) * size_t(width_) + size_t(x1)) * 4];
    std::array<float, 4> out{};
    for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * ax, bottom = c[k] + (d[k] - c[k]) * ax;
        out[size_t(k)] = top + (bottom - top) * ay;
    }
    return out;
}

}  // namespace pf::gfx
