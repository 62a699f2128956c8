// The two steps that leave integer blending: the 1970s recolouring through hue, saturation
// and value, and the sketch's dodge over a box blur kept as running sums.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Classes/UI/UIMessage/MatteManager.h"

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

namespace {

constexpr int kBlurHalf = 14;
constexpr int kBlurSide = 2 * kBlurHalf + 1;
constexpr int kBlurArea = kBlurSide * kBlurSide;

constexpr MatteManager::Curve kSketch = {0, 2, 9, 21, 37, 56, 79, 103, 128, 152, 176, 199, 218, 234, 246, 253};

// Every pixel whose whole window lies inside the side x side square becomes its window's mean;
// the frame keeps the value it had. `src` is left as it was. A row's windows are differences of
// the running sum of its column sums, so that all but that sum vectorise.
MATTE_VECTOR_CLONES void boxBlur(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int side) {
    if (side < kBlurSide) return;
    std::vector<int> columns(size_t(side), 0), running(size_t(side) + 1, 0);
    for (int y = 0; y < kBlurSide; ++y)
        for (int x = 0; x < side; ++x) columns[size_t(x)] += src[size_t(y) * size_t(side) + size_t(x)];
    for (int y = kBlurHalf; y < side - kBlurHalf; ++y) {
        if (y > kBlurHalf) {
            const size_t out = size_t(y - kBlurHalf - 1) * size_t(side), in = size_t(y + kBlurHalf) * size_t(side);
            for (int x = 0; x < side; ++x) columns[size_t(x)] += src[in + size_t(x)] - src[out + size_t(x)];
        }
        for (int x = 0; x < side; ++x) running[size_t(x) + 1] = running[size_t(x)] + columns[size_t(x)];
        uint8_t* row = dst.data() + size_t(y) * size_t(side);
        for (int x = kBlurHalf; x < side - kBlurHalf; ++x)
            row[x] = uint8_t((running[size_t(x + kBlurHalf + 1)] - running[size_t(x - kBlurHalf)]) / kBlurArea);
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
// Choices are made by masks, so the loops vectorise. Pixels are read and written as
// little-endian words: bytes blue, green, red, alpha of the picture, red, green, blue of the mask.
constexpr size_t kRecolourRun = 256;
constexpr float kNearWhole = 1.0f / 1024;

// V is the value in single precision times 225, so it never reaches the cap of 255, nor do P, Q
// and R, which are below it.
inline double valueOf(int value) { return double(float(value) / 255.0f) * 225; }

// P, Q and R of one pixel in double precision.
void exactValues(int num, int den, int top, int offset, int wrap, int grey, int value, int* p, int* q, int* r) {
    // A grey has hue 0 and saturation 0.08 (single precision), not 0, which tints it.
    const double isGrey = grey, colour = 1 - isGrey;
    const double h = ((double(num) / double(den) + double(offset)) * 60 + double(wrap)) * colour;
    const double s = double(den) / double(top) * colour + double(0.08f) * isGrey;
    const double v = valueOf(value);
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

MATTE_VECTOR_CLONES void recolour(uint8_t* px, const uint8_t* mask, size_t count) {
    alignas(32) int num[kRecolourRun], den[kRecolourRun], top[kRecolourRun], offset[kRecolourRun],
        wrap[kRecolourRun], grey[kRecolourRun], value[kRecolourRun], sector[kRecolourRun], fraction[kRecolourRun];
    alignas(32) int vpqr[4][kRecolourRun];
    for (size_t start = 0; start < count; start += kRecolourRun) {
        const size_t n = std::min(kRecolourRun, count - start);
        uint8_t* p = px + start * 4;
        const uint8_t* m = mask + start * 4;
        for (size_t i = 0; i < n; ++i) {
            uint32_t mw, pw;
            std::memcpy(&mw, m + i * 4, 4);
            std::memcpy(&pw, p + i * 4, 4);
            // The mask in the order blue, green, red: the first maximum's place sets the hue's
            // numerator and offset, and only the first place's hue can fall below 0.
            const int c0 = int(mw >> 16 & 0xff), c1 = int(mw >> 8 & 0xff), c2 = int(mw & 0xff);
            const int max = std::max(std::max(c0, c1), c2), d = max - std::min(std::min(c0, c1), c2);
            const int first = c0 == max, second = (1 - first) & int(c1 == max), third = 1 - first - second;
            const int h = (-first & (c1 - c2)) | (-second & (c2 - c0)) | (-third & (c0 - c1));
            const int isGrey = d == 0, below = h < 0, full = int(h == d) & (1 - isGrey);
            num[i] = h;
            grey[i] = isGrey;
            den[i] = d + isGrey;  // a grey's hue is set aside
            top[i] = std::max(max, 1);
            offset[i] = 2 * second + 4 * third;
            wrap[i] = 360 * (first & below);
            // Sectors 0-5; a fraction of 1 is the next sector's 0, one below 0 the last one's.
            sector[i] = offset[i] + 6 * (first & below) + full - below;
            fraction[i] = (-below & (d + h)) | (-(1 - below - full) & h);
            // Only the picture's value counts.
            value[i] = std::max(std::max(int(pw & 0xff), int(pw >> 8 & 0xff)), int(pw >> 16 & 0xff));
        }
        for (size_t i = 0; i < n; ++i) {
            const float colour = float(1 - grey[i]);
            const float s = float(den[i]) / float(top[i]) * colour + 0.08f * float(grey[i]);
            const float f = float(fraction[i]) / float(den[i]);
            const double exact = valueOf(value[i]);
            const float v = float(exact);
            vpqr[0][i] = int(exact);
            // A black pixel stays black; a fraction of 0 makes Q the value and R the same as P; a
            // saturation of 1 makes P 0.
            const int black = -int(value[i] == 0), none = -int(fraction[i] == 0), pure = -(int(den[i] == top[i]) & (1 - grey[i]));
            const int pe = ~pure & wholeOrUnsure(v * (1 - s));
            vpqr[1][i] = ~black & pe;
            vpqr[2][i] = ~black & ((none & vpqr[0][i]) | (~none & wholeOrUnsure(v * (1 - s * f))));
            vpqr[3][i] = ~black & ((none & pe) | (~none & wholeOrUnsure(v * (1 - s * (1 - f)))));
        }
        for (size_t i = 0; i < n; ++i)
            if ((vpqr[1][i] | vpqr[2][i] | vpqr[3][i]) < 0)
                exactValues(num[i], den[i], top[i], offset[i], wrap[i], grey[i], value[i], &vpqr[1][i], &vpqr[2][i],
                            &vpqr[3][i]);
        for (size_t i = 0; i < n; ++i) {
            // Sectors 0-5 give (blue, green, red) = (V, R, P), (Q, V, P), (P, V, R), (P, Q, V),
            // (R, P, V), (V, P, Q).
            const int e0 = -int(sector[i] == 0), e1 = -int(sector[i] == 1), e2 = -int(sector[i] == 2),
                      e3 = -int(sector[i] == 3), e4 = -int(sector[i] == 4), e5 = ~(e0 | e1 | e2 | e3 | e4);
            const int V = vpqr[0][i], P = vpqr[1][i], Q = vpqr[2][i], R = vpqr[3][i];
            const int blue = (V & (e0 | e5)) | (Q & e1) | (P & (e2 | e3)) | (R & e4);
            const int green = (R & e0) | (V & (e1 | e2)) | (Q & e3) | (P & (e4 | e5));
            const int red = (P & (e0 | e1)) | (R & e2) | (V & (e3 | e4)) | (Q & e5);
            uint32_t pw;
            std::memcpy(&pw, p + i * 4, 4);
            pw = (pw & 0xff000000u) | uint32_t(blue) | uint32_t(green) << 8 | uint32_t(red) << 16;
            std::memcpy(p + i * 4, &pw, 4);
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
    std::vector<uint8_t> grey(n), inverted(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = px + i * 4;
        grey[i] = uint8_t(std::min(255, (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100));
        inverted[i] = uint8_t(255 - grey[i]);
    }
    std::vector<uint8_t> blurred = inverted;
    boxBlur(inverted, blurred, int(std::sqrt(double(n))));
    dodgeAndMix(px, grey.data(), blurred.data(), n, masks, expandCurve(kSketch));
}
