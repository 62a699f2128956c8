// The two steps that leave integer blending: the 1970s recolouring through hue, saturation
// and value, and the sketch's dodge over a box blur kept as running sums.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Classes/UI/UIMessage/MatteManager.h"

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

namespace {

constexpr int kBlurHalf = 14;
constexpr int kBlurSide = 2 * kBlurHalf + 1;
constexpr int kBlurArea = kBlurSide * kBlurSide;

constexpr MatteManager::Curve kSketch = {0, 2, 9, 21, 37, 56, 79, 103, 128, 152, 176, 199, 218, 234, 246, 253};

// Every pixel whose whole window lies inside the side x side square becomes the mean of the
// inverted grey (255 - grey) over its window; `dst` keeps its frame. A row's windows are
// differences of the running sum of its column sums, so that all but that sum vectorise.
MATTE_VECTOR_CLONES void boxBlur(const uint8_t* grey, uint8_t* dst, int side) {
    if (side < kBlurSide) return;
    std::vector<int> columns(size_t(side), kBlurSide * 255), running(size_t(side) + 1, 0);
    for (int y = 0; y < kBlurSide; ++y)
        for (int x = 0; x < side; ++x) columns[size_t(x)] -= grey[size_t(y) * size_t(side) + size_t(x)];
    for (int y = kBlurHalf; y < side - kBlurHalf; ++y) {
        if (y > kBlurHalf) {
            const size_t out = size_t(y - kBlurHalf - 1) * size_t(side), in = size_t(y + kBlurHalf) * size_t(side);
            for (int x = 0; x < side; ++x) columns[size_t(x)] += grey[out + size_t(x)] - grey[in + size_t(x)];
        }
        for (int x = 0; x < side; ++x) running[size_t(x) + 1] = running[size_t(x)] + columns[size_t(x)];
        uint8_t* row = dst + size_t(y) * size_t(side);
        for (int x = kBlurHalf; x < side - kBlurHalf; ++x)
            row[x] = uint8_t((running[size_t(x + kBlurHalf + 1)] - running[size_t(x - kBlurHalf)]) / kBlurArea);
    }
}

// Each pixel's grey, and its inverse for the blur's frame. Read as words, the loop vectorises.
MATTE_VECTOR_CLONES void greyAndInverse(const uint8_t* __restrict px, size_t n, uint8_t* __restrict grey,
                                        uint8_t* __restrict inverted) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t w;
        std::memcpy(&w, px + i * 4, 4);
        // At most 25,500: the weighted sum and its quotient stay on 16-bit lanes.
        const uint16_t sum = uint16_t(30 * (w & 0xff) + 59 * (w >> 8 & 0xff) + 11 * (w >> 16 & 0xff));
        const uint8_t g = uint8_t(std::min<uint16_t>(255, sum / 100));
        grey[i] = g;
        inverted[i] = uint8_t(255 - g);
    }
}

}  // namespace

namespace {

// The recolouring goes a run of pixels at a time. The mask's hue terms and the hue sector are
// integers: a hue is a whole number of sectors only where the mask's hue fraction is 0 or 1,
// and there the doubles are exact too. The three values V (1 - S), V (1 - S F) and
// V (1 - S (1 - F)) are then estimated in single precision, which is within 1e-4 of the
// rounded doubles; where an estimate lies within kNearWhole of a whole number, the pixel is
// worked out again in double precision, as the rules give it, so that the truncation is theirs.
// About one pixel in a hundred is (V times a fraction of bytes is often whole).
// Choices are made by masks, so the loops vectorise. Pixels are read and written as
// little-endian words: bytes blue, green, red, alpha of the picture, red, green, blue of the mask.
constexpr size_t kRecolourRun = 256;
constexpr float kNearWhole = 1.0f / 1024;
constexpr size_t kUnsureGroup = 8;

// The hue terms of a mask pixel.
struct MaskHue {
    int num, den, top, offset, wrap, grey, sector, fraction;
};

inline MaskHue maskHue(uint32_t mw) {
    // The mask in the order blue, green, red: the first maximum's place sets the hue's
    // numerator and offset, and only the first place's hue can fall below 0.
    const int c0 = int(mw >> 16 & 0xff), c1 = int(mw >> 8 & 0xff), c2 = int(mw & 0xff);
    const int max = std::max(std::max(c0, c1), c2), d = max - std::min(std::min(c0, c1), c2);
    const int first = c0 == max, second = (1 - first) & int(c1 == max), third = 1 - first - second;
    const int h = (-first & (c1 - c2)) | (-second & (c2 - c0)) | (-third & (c0 - c1));
    const int isGrey = d == 0, below = h < 0, full = int(h == d) & (1 - isGrey);
    MaskHue out;
    out.num = h;
    out.grey = isGrey;
    out.den = d + isGrey;  // a grey's hue is set aside
    out.top = std::max(max, 1);
    out.offset = 2 * second + 4 * third;
    out.wrap = 360 * (first & below);
    // Sectors 0-5; a fraction of 1 is the next sector's 0, one below 0 the last one's.
    out.sector = out.offset + 6 * (first & below) + full - below;
    out.fraction = (-below & (d + h)) | (-(1 - below - full) & h);
    return out;
}

// Only the picture's value counts.
inline int valueOfPixel(uint32_t pw) {
    return std::max(std::max(int(pw & 0xff), int(pw >> 8 & 0xff)), int(pw >> 16 & 0xff));
}

// P, Q and R of one pixel in double precision; V is the value in single precision times 225,
// so it never reaches the cap of 255, nor do P, Q and R, which are below it.
inline void exactValues(uint32_t mw, int value, int* p, int* q, int* r) {
    const MaskHue m = maskHue(mw);
    // A grey has hue 0 and saturation 0.08 (single precision), not 0, which tints it.
    const double isGrey = m.grey, colour = 1 - isGrey;
    const double h = ((double(m.num) / double(m.den) + double(m.offset)) * 60 + double(m.wrap)) * colour;
    const double s = double(m.den) / double(m.top) * colour + double(0.08f) * isGrey;
    const double v = double(float(value) / 255.0f) * 225;
    const double f = h / 60 - int(h / 60);
    *p = int(v * (1 - s));
    *q = int(v * (1 - s * f));
    *r = int(v * (1 - s * (1 - f)));
}

// The whole part of an estimate, or -1 when it lies too near a whole number to tell.
inline int wholeOrUnsure(float e) {
    const int w = int(e);
    const float frac = e - float(w);
    return frac > kNearWhole && frac < 1 - kNearWhole ? w : -1;
}

// The picture word of a pixel in sector 0-5 from V, P, Q and R, alpha kept from `keep`. The
// sectors give (blue, green, red) = (V, R, P), (Q, V, P), (P, V, R), (P, Q, V), (R, P, V),
// (V, P, Q): V's place steps up every other sector from blue, P's likewise from red, and the
// third is R in even sectors, Q in odd ones.
inline uint32_t sectorWord(int sector, int V, int P, int Q, int R, uint32_t keep) {
    const int v = (sector + 1) >> 1, p = (sector + 4) >> 1;
    const int vAt = v - 3 * int(v >= 3), pAt = p - 3 * int(p >= 3);
    const int xAt = 3 - vAt - pAt, odd = -(sector & 1);
    const int x = (odd & Q) | (~odd & R);
    return (keep & 0xff000000u) | uint32_t(V) << (8 * vAt) | uint32_t(P) << (8 * pAt) | uint32_t(x) << (8 * xAt);
}

MATTE_VECTOR_CLONES void recolour(uint8_t* px, const uint8_t* mask, size_t count) {
    alignas(32) int den[kRecolourRun], top[kRecolourRun], grey[kRecolourRun], value[kRecolourRun],
        sector[kRecolourRun], fraction[kRecolourRun], unsureBits[kRecolourRun];
    uint16_t unsure[kRecolourRun];
    for (size_t start = 0; start < count; start += kRecolourRun) {
        const size_t n = std::min(kRecolourRun, count - start);
        uint8_t* p = px + start * 4;
        const uint8_t* m = mask + start * 4;
        for (size_t i = 0; i < n; ++i) {
            uint32_t mw, pw;
            std::memcpy(&mw, m + i * 4, 4);
            std::memcpy(&pw, p + i * 4, 4);
            const MaskHue hue = maskHue(mw);
            den[i] = hue.den;
            top[i] = hue.top;
            grey[i] = hue.grey;
            sector[i] = hue.sector;
            fraction[i] = hue.fraction;
            value[i] = valueOfPixel(pw);
        }
        for (size_t i = 0; i < n; ++i) {
            // V, the value in single precision times 225, has the whole part of 15 value / 17
            // for every byte. The estimates are that fraction's, within 1e-7 of V's.
            const int V = value[i] * 15 / 17;
            // With S = den / top and F = fraction / den, the three are V / top times top - den,
            // top - fraction and top - den + fraction; a grey's S is 0.08 and its F 0.
            const float perTop = float(15 * value[i]) / float(17 * top[i]), colour = float(1 - grey[i]);
            const float pe = perTop * (float(top[i] - den[i]) * colour + float(top[i]) * (1 - 0.08f) * float(grey[i]));
            const float qe = perTop * float(top[i] - fraction[i]);
            const float re = perTop * float(top[i] - den[i] + fraction[i]);
            // A black pixel stays black; a fraction of 0 makes Q the value and R the same as P; a
            // saturation of 1 makes P 0.
            const int black = -int(value[i] == 0), none = -int(fraction[i] == 0),
                      pure = -(int(den[i] == top[i]) & (1 - grey[i]));
            const int pw0 = ~pure & wholeOrUnsure(pe);
            const int P = ~black & pw0;
            const int Q = ~black & ((none & V) | (~none & wholeOrUnsure(qe)));
            const int R = ~black & ((none & pw0) | (~none & wholeOrUnsure(re)));
            // An unsure one is written over below.
            unsureBits[i] = P | Q | R;
            uint32_t keep;
            std::memcpy(&keep, p + i * 4, 4);
            const uint32_t w = sectorWord(sector[i], V, P & 0xff, Q & 0xff, R & 0xff, keep);
            std::memcpy(p + i * 4, &w, 4);
        }
        // Eight pixels are looked at together, and the unsure ones of a group that holds one
        // are listed; worked out after, without a branch between them, their divisions overlap.
        size_t unsureCount = 0;
        for (size_t g = 0; g < n; g += kUnsureGroup) {
            const size_t end = std::min(n, g + kUnsureGroup);
            int any = 0;
            for (size_t i = g; i < end; ++i) any |= unsureBits[i];
            if (any >= 0) continue;
            for (size_t i = g; i < end; ++i) {
                unsure[unsureCount] = uint16_t(i);
                unsureCount += size_t(unsureBits[i] < 0);
            }
        }
        for (size_t k = 0; k < unsureCount; ++k) {
            const size_t i = unsure[k];
            uint32_t mw, pw;
            std::memcpy(&mw, m + i * 4, 4);
            std::memcpy(&pw, p + i * 4, 4);
            // The picture's value was read before the pixel was written: the original is in value[].
            int P, Q, R;
            exactValues(mw, value[i], &P, &Q, &R);
            const uint32_t w = sectorWord(sector[i], value[i] * 15 / 17, P, Q, R, pw);
            std::memcpy(p + i * 4, &w, 4);
        }
    }
}

}  // namespace

void MatteManager::recolour1970s(uint8_t* px, const uint8_t* mask, size_t count) { recolour(px, mask, count); }

namespace {

MATTE_VECTOR_CLONES void dodgeAndMix(uint8_t* px, const uint8_t* grey, const uint8_t* blurred, size_t n,
                                     const MatteManager::Masks& masks, const MatteManager::Table& curve) {
    using M = MatteManager;
    constexpr size_t kRun = 256;
    alignas(32) int ratio[kRun];
    alignas(32) int dodged[kRun];
    for (size_t start = 0; start < n; start += kRun) {
        const size_t count = std::min(kRun, n - start);
        const uint8_t *g = grey + start, *b = blurred + start;
        for (size_t i = 0; i < count; ++i) ratio[i] = std::min(255, M::quotient(g[i] * 255, 256 - b[i]));
        for (size_t i = 0; i < count; ++i) dodged[i] = curve[size_t(ratio[i])];
        const uint8_t *m0 = masks[0] + start * 4, *m1 = masks[1] + start * 4;
        uint8_t* p = px + start * 4;
        for (size_t i = 0; i < count; ++i) {
            const int d = dodged[i];
            const int u = (M::multiply(uint16_t(d), m0[i * 4]) + d) * 50 / 100;
            const uint32_t out = uint32_t((80 * M::screen(uint16_t(u), m1[i * 4]) + 20 * u) / 100);
            uint32_t w;
            std::memcpy(&w, p + i * 4, 4);
            w = (w & 0xff000000u) | out | out << 8 | out << 16;
            std::memcpy(p + i * 4, &w, 4);
        }
    }
}

}  // namespace

void MatteManager::sketch(uint8_t* px, size_t n, const Masks& masks) {
    // Written in full before they are read: no need to clear them first.
    const auto grey = std::make_unique_for_overwrite<uint8_t[]>(n);
    const auto blurred = std::make_unique_for_overwrite<uint8_t[]>(n);
    greyAndInverse(px, n, grey.get(), blurred.get());
    boxBlur(grey.get(), blurred.get(), int(std::sqrt(double(n))));
    dodgeAndMix(px, grey.get(), blurred.get(), n, masks, expandCurve(kSketch));
}
