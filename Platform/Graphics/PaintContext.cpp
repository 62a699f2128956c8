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
uint8_t toByte(int v) { return uint8_t(std::min(v, 255)); }
// v / 255, rounded, for v in 0 ... 255 x 255.
int div255(int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

}  // namespace

std::unique_ptr<PaintContext> PaintContext::create() {
    if (gCreationFails) return nullptr;
    return std::unique_ptr<PaintContext>(new PaintContext());
}

void PaintContext::setCreationFailsForTesting(bool fails) { gCreationFails = fails; }

void PaintContext::setColor(float r, float g, float b, float a) {
    const float c[4] = {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                        std::clamp(a, 0.0f, 1.0f)};
    if (std::equal(c, c + 4, colour_)) return;
    std::copy(c, c + 4, colour_);
    patterns_.clear();
}

void PaintContext::clear(float r, float g, float b, float a) {
    if (!surface_) return;
    const uint8_t px[4] = {toByte(r), toByte(g), toByte(b), toByte(a)};
    uint8_t* p = surface_->bytes();
    const size_t n = size_t(surface_->width()) * size_t(surface_->height());
    if (n == 0) return;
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

void PaintContext::setPointSize(float pixels) {
    pixels = pixels < 1 ? 1 : pixels;
    if (pixels != pointSize_) patterns_.clear();
    pointSize_ = pixels;
}

// Pixels whose centres lie in the point's square [x - size/2, x + size/2) get a fragment,
// sampled from the brush with linear filtering and modulated by the colour in 8-bit fixed
// point, rounded, as a graphics pipeline's would be.
const PaintContext::Pattern& PaintContext::pattern(int fx, int fy) {
    if (patterns_.empty()) patterns_.resize(kSubpixels * kSubpixels);
    Pattern& p = patterns_[size_t(fy * kSubpixels + fx)];
    if (!p.rgba.empty() || p.width < 0) return p;
    const float size = pointSize_, half = size / 2;
    const float x = float(fx) / kSubpixels, y = float(fy) / kSubpixels;
    p.dx = int(std::ceil(x - half - 0.5f));
    p.dy = int(std::ceil(y - half - 0.5f));
    p.width = int(std::ceil(x + half - 0.5f)) - p.dx;
    p.height = int(std::ceil(y + half - 0.5f)) - p.dy;
    if (p.width <= 0 || p.height <= 0) {
        p.width = -1;  // covers nothing
        return p;
    }
    const bool textured = !texture_.empty();
    static constexpr uint8_t kOpaque[4] = {255, 255, 255, 255};
    int colour[4];
    for (int k = 0; k < 4; ++k) colour[k] = int(std::lround(colour_[k] * 256));
    p.rgba.resize(size_t(p.width) * size_t(p.height) * 4);
    uint8_t* out = p.rgba.data();
    for (int j = 0; j < p.height; ++j) {
        // t = 0 at the point's top.
        const PaintTexture::Tap row =
            textured ? PaintTexture::tap(((y + half) - (float(p.dy + j) + 0.5f)) / size, texture_.height())
                     : PaintTexture::Tap{0, 0, 0};
        const int wy = row.weight, vy = 256 - wy;
        for (int i = 0; i < p.width; ++i, out += 4) {
            const PaintTexture::Tap col =
                textured ? PaintTexture::tap(((float(p.dx + i) + 0.5f) - (x - half)) / size, texture_.width())
                         : PaintTexture::Tap{0, 0, 0};
            const uint8_t *a = kOpaque, *b = kOpaque, *c = kOpaque, *e = kOpaque;
            if (textured) {
                a = texture_.texel(col.first, row.first);
                b = texture_.texel(col.second, row.first);
                c = texture_.texel(col.first, row.second);
                e = texture_.texel(col.second, row.second);
            }
            const int wx = col.weight, vx = 256 - wx;
            for (int k = 0; k < 4; ++k) {
                const int t = ((a[k] * vx + b[k] * wx) * vy + (c[k] * vx + e[k] * wx) * wy + (1 << 15)) >> 16;
                out[k] = uint8_t((t * colour[k] + 128) >> 8);
            }
            if (out[0] > out[3] || out[1] > out[3] || out[2] > out[3]) p.premultiplied = false;
        }
    }
    return p;
}

void PaintContext::stamp(float x, float y) {
    const float qx = std::round(x * kSubpixels), qy = std::round(y * kSubpixels);
    const int xi = int(std::floor(qx / kSubpixels)), yi = int(std::floor(qy / kSubpixels));
    const Pattern& p = pattern(int(qx) - xi * kSubpixels, int(qy) - yi * kSubpixels);
    if (p.width <= 0) return;
    const int x0 = std::max(0, xi + p.dx), x1 = std::min(surface_->width(), xi + p.dx + p.width);
    const int y0 = std::max(0, yi + p.dy), y1 = std::min(surface_->height(), yi + p.dy + p.height);
    if (x0 >= x1) return;
    const bool erase = blend_ == PaintBlend::Erase;
    const bool packed = erase || p.premultiplied;
    for (int py = y0; py < y1; ++py) {
        const uint8_t* src = &p.rgba[(size_t(py - yi - p.dy) * size_t(p.width) + size_t(x0 - xi - p.dx)) * 4];
        uint8_t* d = surface_->pixel(x0, py);
        for (int px = x0; px < x1; ++px, src += 4, d += 4) {
            const uint32_t sa = src[3];
            if (sa == 0 && (erase || (src[0] | src[1] | src[2]) == 0)) continue;
            const uint32_t keep = 255 - sa;
            if (packed) {
                // Two channels a word: d x keep / 255, rounded; premultiplied sources never carry.
                uint32_t dv, sv;
                std::memcpy(&dv, d, 4);
                std::memcpy(&sv, src, 4);
                uint32_t lo = (dv & 0x00FF00FFu) * keep + 0x00800080u;
                uint32_t hi = ((dv >> 8) & 0x00FF00FFu) * keep + 0x00800080u;
                lo = ((lo + ((lo >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                hi = ((hi + ((hi >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
                dv = lo | (hi << 8);
                if (!erase) dv += sv;
                std::memcpy(d, &dv, 4);
            } else {
                for (int k = 0; k < 4; ++k) d[k] = toByte(src[k] + div255(d[k] * int(keep)));
            }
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
        const int from = std::max(x, 0), to = std::min(x + width, surface_->width());
        if (from < to)
            std::memcpy(&out[(size_t(row) * size_t(width) + size_t(from - x)) * 4], surface_->pixel(from, sy),
                        size_t(to - from) * 4);
    }
    return out;
}

void PaintContext::present() const {
    if (surface_) surface_->present();
}

}  // namespace pf::gfx
