// What a paint board hands over: its snapshot, a handwriting glyph record or a drawing's
// packed strokes and picture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Classes/Kernel/Chat/PenWriteData.h"
#include "Classes/Kernel/Chat/YmColor.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/ImageContext.h"

namespace {

// Red, green and blue must all exceed this for a glyph pixel to count as paper: 225 does, 224 does
// not.
constexpr int kWhiteLevel = 224;
constexpr double kInkMargin = 2;  // points around the ink box

// Shared edges count, so ink from x 10 to 50 in a cell 100 wide touches both the left and the
// right half.
bool touches(const pf::gfx::Rect& a, const pf::gfx::Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

// Box-filters a crop (pixels, top-down) of the width x height drawing area into the
// side x side glyph at `to`: every surface pixel adds its share to the glyph pixel its centre
// falls in, so thin strokes keep their ink however far they shrink. Premultiplied RGBA,
// 0...1, rows top-down.
std::vector<float> shrinkInto(const pf::gfx::PaintContext& context, int width, int height, const pf::gfx::Rect& crop,
                              int side, const pf::gfx::Rect& to) {
    std::vector<float> out(size_t(side) * size_t(side) * 4, 0);
    // The margin can push the crop past the drawing area, so the loops run over a clamped range.
    // The mapping below still uses the unclamped crop, or the glyph would shift.
    const int x0 = std::max(0, int(std::floor(crop.minX()))), x1 = std::min(width, int(std::ceil(crop.maxX())));
    const int y0 = std::max(0, int(std::floor(crop.minY()))), y1 = std::min(height, int(std::ceil(crop.maxY())));
    if (crop.width() <= 0 || crop.height() <= 0 || x0 >= x1 || y0 >= y1) return out;
    // Only the crop's rows, read from the bottom: row r is y1 - 1 - r from the top.
    const std::vector<uint8_t> bottomUp = context.readPixels(x0, height - y1, x1 - x0, y1 - y0);
    // Both factors have to stay at or below 1, as they do in saveViewWrite: a surface pixel lands
    // in one glyph pixel only, so enlarging would leave gaps.
    const double kx = to.width() / crop.width(), ky = to.height() / crop.height();
    // The share is the pixel's area in the glyph: at kx = ky = 0.25, sixteen full pixels meet in
    // one glyph pixel and add 1/16 each.
    const float share = float(kx * ky) / 255.0f;
    std::vector<int> column(size_t(std::max(0, x1 - x0)));
    // The column mapping is the same for each row, so it is worked out once.
    for (int u = x0; u < x1; ++u) column[size_t(u - x0)] = int(std::floor(to.minX() + (u - crop.minX() + 0.5) * kx));
    for (int v = y0; v < y1; ++v) {
        const int gy = int(std::floor(to.minY() + (v - crop.minY() + 0.5) * ky));
        if (gy < 0 || gy >= side) continue;
        const uint8_t* p = &bottomUp[size_t(y1 - 1 - v) * size_t(x1 - x0) * 4];
        float* line = &out[size_t(gy) * size_t(side) * 4];
        for (int u = x0; u < x1; ++u, p += 4) {
            const int gx = column[size_t(u - x0)];
            if (gx < 0 || gx >= side || (p[3] | p[0] | p[1] | p[2]) == 0) continue;
            float* g = line + size_t(gx) * 4;
            for (int k = 0; k < 4; ++k) g[k] += p[k] * share;
        }
    }
    return out;
}

// Cuts instead of rounding: 0.5 gives 127.
uint8_t byte255(double component) { return uint8_t(std::clamp(int(component * 255), 0, 255)); }

std::shared_ptr<pf::gfx::Image> pictureOfRows(const std::vector<uint8_t>& rgba, int w, int h) {
    return pf::gfx::Image::imageWithBitmapBytes(rgba, w, h, 32, w * 4, pf::gfx::BitmapInfo::AlphaPremultipliedLast);
}

}  // namespace

std::vector<Graffiti::Stroke> YmPaintBoard::strokesWithLines(const pf::Array& lines) {
    std::vector<Graffiti::Stroke> strokes;
    for (size_t k = 0; k + 1 < lines.size(); k += 2) {
        const auto pen = lines[k].object<YmColor>();
        // Skips the same pairs as redrawView, so the packed strokes agree with a replayed picture.
        if (!pen || !lines[k + 1].isArray()) continue;
        Graffiti::Stroke stroke;
        stroke.penSize = pen->pensize();
        const pf::gfx::Color& c = pen->penColor;
        stroke.color = {c.red(), c.green(), c.blue(), c.alpha()};
        for (const pf::Value& v : lines[k + 1].asArray()) stroke.coords.push_back(double(v.toInt()));
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

uint32_t YmPaintBoard::appendCurrentColor(pf::Data& data) const {
    const uint8_t r = byte255(penColor_.red()), g = byte255(penColor_.green()), b = byte255(penColor_.blue());
    data.insert(data.end(), {r, g, b});
    const uint8_t bytes[4] = {r, g, b, 255};
    uint32_t pixel = 0;
    // Copied as bytes, so the pixel reads R, G, B, 255 in memory whatever the byte order;
    // saveViewWrite unpacks it the same way.
    std::memcpy(&pixel, bytes, 4);
    return pixel;
}

std::shared_ptr<pf::gfx::Image> YmPaintBoard::saveView(pf::Data& data) {
    return m_bwrite_ ? saveViewWrite(data) : saveViewDraw(data);
}

std::shared_ptr<pf::gfx::Image> YmPaintBoard::snapshot() const {
    if (!context_) return nullptr;
    const double s = contentScaleFactor();
    // Uses the rectangle asked for, which leaves out the columns added by the widening.
    const int w = int(validBound_.width() * s), h = int(validBound_.height() * s);
    if (w <= 0 || h <= 0) return nullptr;
    const std::vector<uint8_t> bottomUp = context_->readPixels(0, 0, w, h);
    std::vector<uint8_t> rows(bottomUp.size());
    const size_t stride = size_t(w) * 4;
    // Turns the rows over, since readPixels starts at the bottom and the image starts at the top.
    for (int y = 0; y < h; ++y) std::memcpy(&rows[size_t(h - 1 - y) * stride], &bottomUp[size_t(y) * stride], stride);
    auto bitmap = pictureOfRows(rows, w, h);
    return bitmap ? pf::gfx::Image::imageWithImageScaleOrientation(*bitmap, s, pf::gfx::ImageOrientation::Up) : nullptr;
}

std::shared_ptr<pf::gfx::Image> YmPaintBoard::saveViewWrite(pf::Data& data) {
    // The glyph is being taken now, so a pending commit must not ask for it a second time.
    stopTimer();
    pf::gfx::Point lt = m_lefttopTouch_, rb = m_rightbottomTouch_;
    if (!context_ || !m_beginNewTouch_ || lt.x > rb.x || lt.y > rb.y) return nullptr;
    const double W = validBound_.width(), H = validBound_.height(), s = contentScaleFactor();
    const int S = m_width_;
    if (S <= 0 || W <= 0 || H <= 0) return nullptr;

    // Ink in one quadrant at most keeps its place in the whole cell (dots, commas).
    const pf::gfx::Rect box(lt.x, lt.y, rb.x - lt.x, rb.y - lt.y);
    // q % 2 selects the column and q / 2 the row of the quadrant.
    int quadrants = 0;
    for (int q = 0; q < 4; ++q)
        quadrants += touches(box, {(q % 2) * W / 2, (q / 2) * H / 2, W / 2, H / 2});
    if (quadrants <= 1) {
        lt = {0, 0};
        rb = {W, H};
    }
    // Ink from x 10 to 60 at scale 2 gives cx = 2 * 8 = 16 and cw = 2 * 54 = 108 pixels.
    const double cx = s * std::max(lt.x - kInkMargin, 0.0), cy = s * std::max(lt.y - kInkMargin, 0.0);
    const double cw = s * std::min(W, rb.x - lt.x + 2 * kInkMargin), ch = s * std::min(H, rb.y - lt.y + 2 * kInkMargin);

    // The checks that return null all come before this first write, which keeps data untouched in
    // those cases. The record is side, side, R, G, B, a zero and the bits: S = 60 makes 6 + 450 =
    // 456 bytes.
    data.insert(data.end(), {uint8_t(S), uint8_t(S)});
    const uint32_t penPixel = appendCurrentColor(data);
    data.push_back(0);  // line breaks, set by the handwriting board

    double dw = cw, dh = ch, x, y;
    const bool small = (cw < 20 * s && ch < 20 * s) || (cw < 10 * s && ch < 30 * s) || (cw < 30 * s && ch < 10 * s);
    if (small) {
        // A small mark shrinks to at most 10 pixels on its longer side and keeps its relative
        // place in the cell. For 32 x 24 pixels f is 0.3125 and the mark 10 x 7.5; with S = 60, W
        // = 200 and cx / s = 92, x is 27.6 and then 27.
        const double f = std::min(1.0, 10 / std::max(cw, ch));
        dw *= f;
        dh *= f;
        x = std::min(S * (cx / s / W), S - dw);
        y = std::min(S * (cy / s / H), S - dh);
        // On whole pixels, so the mark keeps its at most 10 of them.
        x = std::floor(x);
        y = std::floor(y);
    } else {
        // Larger ink is shrunk if needed, never enlarged, and centred: 240 x 120 pixels with S =
        // 60 give f = 0.25, a size of 60 x 30, x = 0 and y = 15.
        const double f = std::min({1.0, S / cw, S / ch});
        dw *= f;
        dh *= f;
        x = (S - dw) / 2;
        y = (S - dh) / 2;
    }
    const int pw = int(W * s), ph = int(H * s);
    const std::vector<float> glyph =
        shrinkInto(*context_, pw, ph, {cx, cy, cw, ch}, S, {x, y, dw, dh});

    std::vector<uint8_t> bits(size_t(S * S + 7) / 8, 0);
    std::vector<uint8_t> pixels(size_t(S) * size_t(S) * 4, 0);
    uint8_t pen[4];
    std::memcpy(pen, &penPixel, 4);
    for (int i = 0; i < S * S; ++i) {
        uint8_t px[4];
        // The shares falling into one glyph pixel can add up to a little more than 1, so the sum
        // is capped before it becomes a byte.
        for (int k = 0; k < 4; ++k) px[k] = uint8_t(std::lround(std::min(1.0f, glyph[size_t(i) * 4 + size_t(k)]) * 255));
        const uint8_t a = px[3];
        const bool white = (px[0] > kWhiteLevel && px[1] > kWhiteLevel && px[2] > kWhiteLevel) || (m_bAlpha_ && a == 0);
        if (white) {
            px[0] = px[1] = px[2] = 255;
            px[3] = m_bAlpha_ ? 0 : 255;
        } else if (a > 0) {
            // Lowest bit first, row by row from the top: pixel 10 is bit 2 of byte 1.
            bits[size_t(i) / 8] |= uint8_t(1u << (i % 8));
            // Without m_bAlpha_ even a faint ink pixel takes the full pen colour; with it the
            // pixel keeps its own shade and alpha.
            if (!m_bAlpha_) std::memcpy(px, pen, 4);
        }
        std::memcpy(&pixels[size_t(i) * 4], px, 4);
    }
    data.insert(data.end(), bits.begin(), bits.end());
    // The record keeps transparent white; the picture shows it as plain transparency.
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i + 3] == 0) pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
    return pictureOfRows(pixels, S, S);
}

std::shared_ptr<pf::gfx::Image> YmPaintBoard::saveViewDraw(pf::Data& data) {
    stopTimer();
    // Without a context nothing was drawn: nothing to send.
    if (!context_ || !m_beginNewTouch_ || m_lefttopTouch_.x > m_rightbottomTouch_.x || m_lefttopTouch_.y > m_rightbottomTouch_.y)
        return nullptr;
    const int W = int(validBound_.width()), H = int(validBound_.height());
    if (W <= 0 || H <= 0) return nullptr;
    // The coordinates are in view points, so the board's size in points goes with them.
    ZrEngine::GetInstance().genPenDrawMsgWithArrayWHOutData(strokesWithLines(m_LineArray_), W, H, data);

    const pf::gfx::Size back = backgroundImage_ ? backgroundImage_->size() : pf::gfx::Size{};
    // Large enough for both: a 300 x 200 board and a 320 x 180 background give 320 x 200, with the
    // board at (10, 0) and the background at (0, 10).
    const double pw = std::max(double(W), std::floor(back.width)), ph = std::max(double(H), std::floor(back.height));
    pf::gfx::ImageContext::begin({pw, ph}, false, 1.0);
    if (pf::gfx::Context* ctx = pf::gfx::Context::current()) {
        ctx->setFillColor(pf::gfx::Color::whiteColor());
        ctx->fillRect({0, 0, pw, ph});
    }
    if (backgroundImage_)
        backgroundImage_->drawInRect({(pw - back.width) / 2, (ph - back.height) / 2, back.width, back.height});
    // Drawn last, because the snapshot is transparent where nothing was painted and lets the
    // background show through. Drawing it into W x H brings its screen-scale pixels down to scale
    // 1.
    if (const auto shot = snapshot()) shot->drawInRect({(pw - W) / 2, (ph - H) / 2, double(W), double(H)});
    auto picture = pf::gfx::ImageContext::currentImage();
    pf::gfx::ImageContext::end();
    return picture;
}
