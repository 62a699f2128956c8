// Shrinking a part of a stored bitmap by area averaging: every new pixel is the mean of the old
// pixels it covers, weighted by how much of each it covers. The weights along each axis are
// 256ths, made once per call; rows are summed first, in 16 bits, then along the row.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/QtBridge.h"

namespace pf::gfx {

static_assert(std::endian::native == std::endian::little, "summed pixels are read as little-endian words");

namespace {

// For each new pixel along one axis: the first old pixel it covers and the weights, in 256ths
// summing to 256, of that one and the next `count - 1` (0 past the end of what it covers).
struct Taps {
    int count = 0;
    std::vector<int> first;
    std::vector<uint16_t> weights;  // count per new pixel
};

Taps tapsFor(int from, int to) {
    Taps t;
    t.count = (from + to - 1) / to + 1;
    t.first.resize(size_t(to));
    t.weights.assign(size_t(to) * size_t(t.count), 0);
    // In units of 1/to of an old pixel, new pixel i covers [i from, (i + 1) from); the weights
    // are the rounded running sums of the cover, so that they add up to exactly 256.
    for (int i = 0; i < to; ++i) {
        const int64_t lo = int64_t(i) * from, hi = lo + from;
        const int first = int(lo / to);
        t.first[size_t(i)] = first;
        int64_t covered = 0;
        int given = 0;
        for (int k = 0; k < t.count; ++k) {
            const int64_t a = std::max(lo, int64_t(first + k) * to), b = std::min(hi, int64_t(first + k + 1) * to);
            if (b <= a) break;
            covered += b - a;
            const int upTo = int((covered * 256 + from / 2) / from);
            t.weights[size_t(i) * size_t(t.count) + size_t(k)] = uint16_t(upTo - given);
            given = upTo;
        }
    }
    return t;
}

// One row of new pixels from a summed row of old ones; Count is the taps' count when it is known
// here (0: at run time), so that the common shrinks unroll. An old pixel's four sums (16 bits
// each) are read as one word and split into two pairs of 32-bit fields, blue and red, green and
// alpha, which take the weight and add up without reaching into each other.
template <int Count>
void sumAcross(const uint16_t* row, const Taps& across, int w, uint8_t* target) {
    constexpr uint64_t kFields = 0x0000FFFF0000FFFFull, kHalf = 0x0000800000008000ull;
    const int count = Count ? Count : across.count;
    for (int x = 0; x < w; ++x) {
        const uint16_t* weights = across.weights.data() + size_t(x) * size_t(count);
        const uint16_t* from = row + size_t(across.first[size_t(x)]) * 4;
        uint64_t blueRed = kHalf, greenAlpha = kHalf;
        for (int k = 0; k < count; ++k) {
            uint64_t sums;
            std::memcpy(&sums, from + k * 4, 8);
            blueRed += weights[k] * (sums & kFields);
            greenAlpha += weights[k] * (sums >> 16 & kFields);
        }
        const uint32_t br = uint32_t(blueRed >> 16 & 0xFF) | uint32_t(blueRed >> 48 & 0xFF) << 16;
        const uint32_t ga = uint32_t(greenAlpha >> 16 & 0xFF) | uint32_t(greenAlpha >> 48 & 0xFF) << 16;
        const uint32_t pixel = br | ga << 8;
        std::memcpy(target + x * 4, &pixel, 4);
    }
}

// The part of `src` (premultiplied, 4 bytes a pixel) from (x0, y0), sw x sh, shrunk to w x h.
QImage averaged(const QImage& src, int x0, int y0, int sw, int sh, int w, int h) {
    const Taps across = tapsFor(sw, w), down = tapsFor(sh, h);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    // One summed row of old pixels, in 256ths, with room for the taps that run past its end.
    std::vector<uint16_t> row(size_t(sw + across.count) * 4, 0);
    const size_t bytes = size_t(sw) * 4;
    for (int y = 0; y < h; ++y) {
        std::fill(row.begin(), row.begin() + ptrdiff_t(bytes), uint16_t(0));
        for (int k = 0; k < down.count; ++k) {
            const uint16_t weight = down.weights[size_t(y) * size_t(down.count) + size_t(k)];
            if (weight == 0) continue;
            const uint8_t* line = src.constScanLine(y0 + down.first[size_t(y)] + k) + size_t(x0) * 4;
            for (size_t b = 0; b < bytes; ++b) row[b] = uint16_t(row[b] + weight * line[b]);
        }
        uint8_t* target = out.scanLine(y);
        switch (across.count) {
        case 2: sumAcross<2>(row.data(), across, w, target); break;
        case 3: sumAcross<3>(row.data(), across, w, target); break;
        default: sumAcross<0>(row.data(), across, w, target); break;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<Image> Image::imageWithAreaAverage(const Image& bitmap, const Rect& from, int width, int height,
                                                   ImageOrientation orientation) {
    const QImage& stored = qt::bitmap(bitmap);
    const int x = int(std::floor(from.minX())), y = int(std::floor(from.minY()));
    const int w = int(std::ceil(from.maxX())) - x, h = int(std::ceil(from.maxY())) - y;
    // The new size in the stored bitmap's own axes.
    const bool turned = isQuarterTurn(orientation);
    const int sw = turned ? height : width, sh = turned ? width : height;
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > stored.width() || y + h > stored.height() || sw <= 0 ||
        sh <= 0 || sw > w || sh > h)
        return nullptr;
    QImage shrunkBitmap;
    if (stored.format() == QImage::Format_ARGB32_Premultiplied) {
        shrunkBitmap = averaged(stored, x, y, w, h, sw, sh);
    } else {
        const QImage part = stored.copy(x, y, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        shrunkBitmap = averaged(part, 0, 0, w, h, sw, sh);
    }
    const auto shrunk = qt::makeImage(std::move(shrunkBitmap), 1.0, orientation);
    return qt::makeImage(qt::orientedBitmap(*shrunk), 1.0, ImageOrientation::Up,
                         BitmapInfo::AlphaPremultipliedFirst | BitmapInfo::ByteOrder32Little);
}

}  // namespace pf::gfx
