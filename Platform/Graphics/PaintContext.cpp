#include "Platform/Graphics/PaintContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "Platform/Graphics/PaintSurface.h"

namespace pf::gfx {

namespace {

std::atomic<bool> gCreationFails{false};

uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::unique_ptr<PaintContext> PaintContext::create() {
    if (gCreationFails) return nullptr;
    return std::unique_ptr<PaintContext>(new PaintContext());
}

void PaintContext::setCreationFailsForTesting(bool fails) { gCreationFails = fails; }

void PaintContext::setColor(float r, float g, float b, float a) {
    colour_[0] = std::clamp(r, 0.0f, 1.0f);
    colour_[1] = std::clamp(g, 0.0f, 1.0f);
    colour_[2] = std::clamp(b, 0.0f, 1.0f);
    colour_[3] = std::clamp(a, 0.0f, 1.0f);
}

void PaintContext::clear(float r, float g, float b, float a) {
    if (!surface_) return;
    const uint8_t px[4] = {toByte(r), toByte(g), toByte(b), toByte(a)};
    uint8_t* p = surface_->bytes();
    const size_t n = size_t(surface_->width()) * size_t(surface_->height());
    if (px[0] == 0 && px[1] == 0 && px[2] == 0 && px[3] == 0) {
        std::memset(p, 0, n * 4);
        return;
    }
    for (size_t i = 0; i < n; ++i) std::memcpy(p + i * 4, px, 4);
}

void PaintContext::drawPoints(const float* xy, size_t count) {
    if (!surface_ || !xy) return;
    for (size_t i = 0; i < count; ++i) stamp(xy[2 * i], xy[2 * i + 1]);
}

// Pixels whose centres lie in the point's square [x - size/2, x + size/2) get a fragment. The
// filter's taps are separable, so they are worked out once per column and per row.
void PaintContext::stamp(float x, float y) {
    const float size = pointSize_, half = size / 2;
    const int x0 = std::max(0, int(std::ceil(x - half - 0.5f)));
    const int x1 = std::min(surface_->width() - 1, int(std::ceil(x + half - 0.5f)) - 1);
    const int y0 = std::max(0, int(std::ceil(y - half - 0.5f)));
    const int y1 = std::min(surface_->height() - 1, int(std::ceil(y + half - 0.5f)) - 1);
    if (x0 > x1 || y0 > y1) return;
    const bool erase = blend_ == PaintBlend::Erase;
    const bool textured = !texture_.empty();
    columns_.clear();
    for (int px = x0; px <= x1; ++px)
        columns_.push_back(textured ? PaintTexture::tap(((float(px) + 0.5f) - (x - half)) / size, texture_.width())
                                    : PaintTexture::Tap{0, 0, 0});
    float src[4] = {colour_[0], colour_[1], colour_[2], colour_[3]};
    for (int py = y0; py <= y1; ++py) {
        // t = 0 at the point's top.
        const PaintTexture::Tap row = textured ? PaintTexture::tap(((y + half) - (float(py) + 0.5f)) / size, texture_.height())
                                               : PaintTexture::Tap{0, 0, 0};
        uint8_t* d = surface_->pixel(x0, py);
        for (const PaintTexture::Tap& col : columns_) {
            if (textured) {
                const float *a = texture_.texel(col.first, row.first), *b = texture_.texel(col.second, row.first);
                const float *c = texture_.texel(col.first, row.second), *e = texture_.texel(col.second, row.second);
                for (int k = 0; k < 4; ++k) {
                    const float top = a[k] + (b[k] - a[k]) * col.weight, bottom = c[k] + (e[k] - c[k]) * col.weight;
                    src[k] = (top + (bottom - top) * row.weight) * colour_[k];
                }
            }
            const float sa = src[3];
            if (sa > 0 || (!erase && (src[0] > 0 || src[1] > 0 || src[2] > 0))) {
                const float keep = (1 - sa) / 255.0f;
                for (int k = 0; k < 3; ++k) d[k] = toByte((erase ? 0 : src[k]) + float(d[k]) * keep);
                d[3] = toByte((erase ? 0 : sa) + float(d[3]) * keep);
            }
            d += 4;
        }
    }
}

std::vector<uint8_t> PaintContext::readPixels(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4, 0);
    if (!surface_) return out;
    for (int row = 0; row < height; ++row) {
        const int sy = y + row;
        if (sy < 0 || sy >= surface_->height()) continue;
        for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            if (sx < 0 || sx >= surface_->width()) continue;
            std::memcpy(&out[(size_t(row) * size_t(width) + size_t(col)) * 4], surface_->pixel(sx, sy), 4);
        }
    }
    return out;
}

void PaintContext::present() const {
    if (surface_) surface_->present();
}

}  // namespace pf::gfx
