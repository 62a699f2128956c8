// The two filters that leave integer blending: the 1970s recolouring through hue, saturation
// and value with its blend, and the sketch's dodge over a box blur kept as running sums.
#include <algorithm>
#include <array>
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

// Each pixel's grey and its inverse, the blur's input. Read as words, the loop vectorises.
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

// The box blur of the inverted grey over a side x side square, one row at a time, so that the
// sketch walks the picture once with its rows in the cache: a pixel whose whole window lies
// inside the square becomes its window's mean, the frame keeps its inverted grey. Rows are
// taken in order; a row's windows are differences of the running sum of its column sums, so
// that all but that sum vectorise. A row's grey is made when the blur first reaches it, before
// the sketch writes over the row, and kept while a window holds it.
class RowBlur {
public:
    explicit RowBlur(int side)
        : side_(size_t(side)), grey_(kRows * side_), inverted_(kRows * side_), columns_(side_, 0),
          running_(side_ + 1, 0) {}

    // Row y's grey and blurred inverted grey (side bytes each), for y = 0, 1, ... in turn.
    MATTE_VECTOR_CLONES void row(const uint8_t* px, int y, const uint8_t** grey, uint8_t* blurred) {
        const int side = int(side_);
        for (; made_ <= std::min(y + kBlurHalf, side - 1); ++made_)
            greyAndInverse(px + size_t(made_) * side_ * 4, side_, greyRow(made_), invertedRow(made_));
        *grey = greyRow(y);
        const uint8_t* inverted = invertedRow(y);
        std::memcpy(blurred, inverted, side_);
        if (side < kBlurSide || y < kBlurHalf || y >= side - kBlurHalf) return;
        int* columns = columns_.data();
        if (y == kBlurHalf) {
            for (int r = 0; r < kBlurSide; ++r) {
                const uint8_t* in = invertedRow(r);
                for (size_t x = 0; x < side_; ++x) columns[x] += in[x];
            }
        } else {
            const uint8_t *out = invertedRow(y - kBlurHalf - 1), *in = invertedRow(y + kBlurHalf);
            for (size_t x = 0; x < side_; ++x) columns[x] += in[x] - out[x];
        }
        int* running = running_.data();
        for (size_t x = 0; x < side_; ++x) running[x + 1] = running[x] + columns[x];
        for (int x = kBlurHalf; x < side - kBlurHalf; ++x)
            blurred[x] = uint8_t((running[size_t(x + kBlurHalf + 1)] - running[size_t(x - kBlurHalf)]) / kBlurArea);
    }

private:
    // A window's rows and the one it just left; a power of two, so that the ring folds cheaply.
    static constexpr size_t kRows = 32;
    static_assert(kRows >= kBlurSide + 1);

    uint8_t* greyRow(int y) { return grey_.data() + (size_t(y) % kRows) * side_; }
    uint8_t* invertedRow(int y) { return inverted_.data() + (size_t(y) % kRows) * side_; }

    size_t side_;
    std::vector<uint8_t> grey_, inverted_;
    std::vector<int> columns_, running_;
    int made_ = 0;
};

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
inline void exactValues(const MaskHue& m, int value, int* p, int* q, int* r) {
    // A grey has hue 0 and saturation 0.08 (single precision), not 0, which tints it.
    const double hue = (double(m.num) / double(m.den) + double(m.offset)) * 60 + double(m.wrap);
    const double saturation = double(m.den) / double(m.top);
    const double h = m.grey ? 0.0 : hue;
    const double s = m.grey ? double(0.08f) : saturation;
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

// The 1970s filter's blend that follows the recolouring: each colour overlaid with mask 1's and
// screened with mask 2's (their bytes red, green, blue); alpha kept.
inline uint32_t blended1970s(uint32_t w, uint32_t m1, uint32_t m2) {
    using M = MatteManager;
    uint32_t out = w & 0xff000000u;
    for (int k = 0; k < 3; ++k) {
        const int shift = 8 * k, maskShift = 8 * (2 - k);
        const uint16_t c = uint16_t(w >> shift & 0xff);
        const uint16_t o = M::overlay(c, uint16_t(m1 >> maskShift & 0xff));
        out |= uint32_t(M::screen(o, uint16_t(m2 >> maskShift & 0xff))) << shift;
    }
    return out;
}

MATTE_VECTOR_CLONES void recolour(uint8_t* px, const MatteManager::Masks& masks, size_t count) {
    alignas(32) int den[kRecolourRun], top[kRecolourRun], grey[kRecolourRun], value[kRecolourRun],
        sector[kRecolourRun], fraction[kRecolourRun], unsureBits[kRecolourRun];
    uint16_t unsure[kRecolourRun];
    MaskHue unsureHue[kRecolourRun];
    alignas(32) int unsureValue[kRecolourRun], exact[3][kRecolourRun];
    for (size_t start = 0; start < count; start += kRecolourRun) {
        const size_t n = std::min(kRecolourRun, count - start);
        uint8_t* p = px + start * 4;
        const uint8_t *m = masks[0] + start * 4, *m1 = masks[1] + start * 4, *m2 = masks[2] + start * 4;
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
            uint32_t keep, b1, b2;
            std::memcpy(&keep, p + i * 4, 4);
            std::memcpy(&b1, m1 + i * 4, 4);
            std::memcpy(&b2, m2 + i * 4, 4);
            const uint32_t w = blended1970s(sectorWord(sector[i], V, P & 0xff, Q & 0xff, R & 0xff, keep), b1, b2);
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
        // Their inputs side by side, then their double steps one after another, with no branch
        // between them.
        for (size_t k = 0; k < unsureCount; ++k) {
            uint32_t mw;
            std::memcpy(&mw, m + size_t(unsure[k]) * 4, 4);
            unsureHue[k] = maskHue(mw);
            unsureValue[k] = value[unsure[k]];
        }
        for (size_t k = 0; k < unsureCount; ++k)
            exactValues(unsureHue[k], unsureValue[k], &exact[0][k], &exact[1][k], &exact[2][k]);
        for (size_t k = 0; k < unsureCount; ++k) {
            const size_t i = unsure[k];
            uint32_t pw, b1, b2;
            std::memcpy(&pw, p + i * 4, 4);
            std::memcpy(&b1, m1 + i * 4, 4);
            std::memcpy(&b2, m2 + i * 4, 4);
            // The picture's value was read before the pixel was written: the original is in value[].
            const uint32_t w = blended1970s(
                sectorWord(sector[i], value[i] * 15 / 17, exact[0][k], exact[1][k], exact[2][k], pw), b1, b2);
            std::memcpy(p + i * 4, &w, 4);
        }
    }
}

}  // namespace

void MatteManager::seventies(uint8_t* px, size_t count, const Masks& masks) { recolour(px, masks, count); }

namespace {

// The dodge of every grey (low byte of the index) over every blurred value, through the sketch
// curve: one look-up instead of a division and a look-up. The curve is fixed, so the table is
// made once for all runs and only read after; a blur's values lie close together, so the rows
// read stay in the first-level cache.
struct Dodges {
    std::array<uint8_t, 65536> t;
    Dodges() {
        const auto curve = MatteManager::expandCurve(kSketch);
        for (int b = 0; b < 256; ++b)
            for (int g = 0; g < 256; ++g)
                t[size_t(b << 8 | g)] = curve[size_t(std::min(255, MatteManager::quotient(g * 255, 256 - b)))];
    }
    static const Dodges& once() {
        static const Dodges made;
        return made;
    }
};

MATTE_VECTOR_CLONES void dodgeAndMix(uint8_t* px, const uint8_t* grey, const uint8_t* blurred, size_t n,
                                     const MatteManager::Masks& masks) {
    using M = MatteManager;
    using U16 = uint16_t;
    const Dodges& dodges = Dodges::once();
    constexpr size_t kRun = 256;
    alignas(32) uint8_t dodged[kRun];
    for (size_t start = 0; start < n; start += kRun) {
        const size_t count = std::min(kRun, n - start);
        const uint8_t *g = grey + start, *b = blurred + start;
        for (size_t i = 0; i < count; ++i) dodged[i] = dodges.t[size_t(b[i]) << 8 | g[i]];
        const uint8_t *m0 = masks[0] + start * 4, *m1 = masks[1] + start * 4;
        uint8_t* p = px + start * 4;
        // At most 25,500 at every step: 16-bit lanes.
        for (size_t i = 0; i < count; ++i) {
            const U16 d = dodged[i];
            const U16 u = U16(U16(M::multiply(d, m0[i * 4]) + d) * 50) / 100;
            const uint32_t out = U16(U16(80 * M::screen(u, m1[i * 4])) + U16(20 * u)) / 100;
            uint32_t w;
            std::memcpy(&w, p + i * 4, 4);
            w = (w & 0xff000000u) | out | out << 8 | out << 16;
            std::memcpy(p + i * 4, &w, 4);
        }
    }
}

}  // namespace

void MatteManager::sketch(uint8_t* px, size_t n, const Masks& masks) {
    const int side = int(std::sqrt(double(n)));
    const size_t square = size_t(side) * size_t(side);
    RowBlur blur(side);
    std::vector<uint8_t> blurred(static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        const uint8_t* grey = nullptr;
        blur.row(px, y, &grey, blurred.data());
        const size_t at = size_t(y) * size_t(side);
        const Masks shifted{masks[0] + at * 4, masks[1] + at * 4, nullptr};
        dodgeAndMix(px + at * 4, grey, blurred.data(), size_t(side), shifted);
    }
    // Pixels past the square lie in no window.
    if (const size_t rest = n - square) {
        std::vector<uint8_t> grey(rest), inverted(rest);
        greyAndInverse(px + square * 4, rest, grey.data(), inverted.data());
        const Masks shifted{masks[0] + square * 4, masks[1] + square * 4, nullptr};
        dodgeAndMix(px + square * 4, grey.data(), inverted.data(), rest, shifted);
    }
}
