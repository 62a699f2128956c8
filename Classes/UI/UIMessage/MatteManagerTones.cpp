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

// The recolouring goes eight pixels at a time, in lanes of GCC's vector extensions: the AVX2
// build keeps eight in one register, the plain build in two, and both round as a pixel at a
// time would. Lane masks are all ones where a test holds, so choices are bitwise and nothing
// branches. The mask's hue terms and the hue sector are integers: a hue is a whole number of
// sectors only where the mask's hue fraction is 0 or 1, and there the doubles are exact too.
// The three values V (1 - S), V (1 - S F) and V (1 - S (1 - F)) are then estimated in single
// precision, which is within 1e-4 of the rounded doubles; where an estimate lies within
// kNearWhole of a whole number, the pixel is worked out again in double precision, as the
// rules give it, so that the truncation is theirs. About one pixel in a hundred is (V times a
// fraction of bytes is often whole). Pixels are read and written as little-endian words:
// bytes blue, green, red, alpha of the picture, red, green, blue of the mask.
// Functions on lanes are inlined into the kernels, so the plain build's warning that it passes
// 32-byte vectors otherwise than the AVX2 build does never applies.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using Lanes = int32_t __attribute__((vector_size(32)));
using FloatLanes = float __attribute__((vector_size(32)));
using ByteLanes = uint16_t __attribute__((vector_size(32)));  // one byte of a word per lane
using SignedByteLanes = int16_t __attribute__((vector_size(32)));
// Half of the lanes, for the double steps.
using HalfLanes = int32_t __attribute__((vector_size(16)));
using DoubleLanes = double __attribute__((vector_size(32)));
using WideLanes = int64_t __attribute__((vector_size(32)));
constexpr size_t kLanes = 8;
constexpr size_t kRecolourRun = 256;
constexpr float kNearWhole = 1.0f / 1024;

[[gnu::always_inline]] inline Lanes larger(Lanes a, Lanes b) { return a > b ? a : b; }
[[gnu::always_inline]] inline Lanes smaller(Lanes a, Lanes b) { return a < b ? a : b; }

// The hue terms of eight mask words; grey is 1 for a grey, 0 otherwise.
struct MaskHue {
    Lanes num, den, top, offset, wrap, grey, sector, fraction;
};

[[gnu::always_inline]] inline MaskHue maskHue(Lanes mw) {
    // The mask in the order blue, green, red: the first maximum's place sets the hue's
    // numerator and offset, and only the first place's hue can fall below 0.
    const Lanes c0 = mw >> 16 & 0xff, c1 = mw >> 8 & 0xff, c2 = mw & 0xff;
    const Lanes max = larger(larger(c0, c1), c2), d = max - smaller(smaller(c0, c1), c2);
    const Lanes first = c0 == max, second = ~first & (c1 == max), third = ~first & ~second;
    const Lanes h = (first & (c1 - c2)) | (second & (c2 - c0)) | (third & (c0 - c1));
    const Lanes isGrey = d == 0, below = h < 0, full = (h == d) & ~isGrey;
    MaskHue out;
    out.num = h;
    out.grey = -isGrey;
    out.den = d - isGrey;  // a grey's hue is set aside
    out.top = max - (max == 0);
    out.offset = (second & 2) | (third & 4);
    out.wrap = first & below & 360;
    // Sectors 0-5; a fraction of 1 is the next sector's 0, one below 0 the last one's.
    out.sector = out.offset + (first & below & 6) - full + below;
    out.fraction = (below & (d + h)) | (~below & ~full & h);
    return out;
}

// Lanes 0-3 (Half 0) or 4-7, and those as doubles.
template <int Half, class V>
[[gnu::always_inline]] inline auto half(V x) {
    return __builtin_shufflevector(x, x, 4 * Half, 4 * Half + 1, 4 * Half + 2, 4 * Half + 3);
}

template <int Half, class V>
[[gnu::always_inline]] inline DoubleLanes wide(V x) {
    return __builtin_convertvector(half<Half>(x), DoubleLanes);
}

// P, Q and R of four of eight pixels in double precision; V is the value in single precision
// times 225, so it never reaches the cap of 255, nor do P, Q and R, which are below it.
template <int Half>
[[gnu::always_inline]] inline void exactHalf(const MaskHue& m, FloatLanes unit, int* p, int* q, int* r) {
    // A grey has hue 0 and saturation 0.08 (single precision), not 0, which tints it.
    const DoubleLanes hue = (wide<Half>(m.num) / wide<Half>(m.den) + wide<Half>(m.offset)) * 60 + wide<Half>(m.wrap);
    const DoubleLanes saturation = wide<Half>(m.den) / wide<Half>(m.top);
    const WideLanes grey = -__builtin_convertvector(half<Half>(m.grey), WideLanes);
    const DoubleLanes h = DoubleLanes(~grey & WideLanes(hue));
    const WideLanes tint = WideLanes(DoubleLanes{} + double(0.08f));
    const DoubleLanes s = DoubleLanes((grey & tint) | (~grey & WideLanes(saturation)));
    const DoubleLanes v = wide<Half>(unit) * 225;
    const DoubleLanes f = h / 60 - __builtin_convertvector(__builtin_convertvector(h / 60, HalfLanes), DoubleLanes);
    const HalfLanes pp = __builtin_convertvector(v * (1 - s), HalfLanes);
    const HalfLanes qq = __builtin_convertvector(v * (1 - s * f), HalfLanes);
    const HalfLanes rr = __builtin_convertvector(v * (1 - s * (1 - f)), HalfLanes);
    std::memcpy(p, &pp, sizeof pp);
    std::memcpy(q, &qq, sizeof qq);
    std::memcpy(r, &rr, sizeof rr);
}

// P, Q and R of eight pixels from their mask words and values, as the rules give them.
[[gnu::always_inline]] inline void exactValues(Lanes mw, Lanes value, int* p, int* q, int* r) {
    const MaskHue m = maskHue(mw);
    const FloatLanes unit = __builtin_convertvector(value, FloatLanes) / 255.0f;
    exactHalf<0>(m, unit, p, q, r);
    exactHalf<1>(m, unit, p + 4, q + 4, r + 4);
}

// V, the value in single precision times 225, has the whole part of 15 value / 17 for every
// byte; as a multiply and a shift it stays on the lanes.
constexpr int kSeventeenths = 3856;
constexpr bool fifteenSeventeenthsHold() {
    for (int v = 0; v < 256; ++v)
        if ((v * 15 * kSeventeenths) >> 16 != v * 15 / 17) return false;
    return true;
}
static_assert(fifteenSeventeenthsHold());

// The whole parts of estimates, or -1 where one lies too near a whole number to tell.
[[gnu::always_inline]] inline Lanes wholeOrUnsure(FloatLanes e) {
    const Lanes w = __builtin_convertvector(e, Lanes);
    const FloatLanes frac = e - __builtin_convertvector(w, FloatLanes);
    const Lanes sure = (frac > kNearWhole) & (frac < 1 - kNearWhole);
    return (w & sure) | ~sure;
}

// Eight pixels' values and the sectors of their hues; P, Q and R are -1 where unsure.
struct Recoloured {
    Lanes value, sector, P, Q, R;
};

[[gnu::always_inline]] inline Lanes valueTimes225(Lanes value) { return value * (15 * kSeventeenths) >> 16; }

[[gnu::always_inline]] inline Recoloured estimate(Lanes pw, Lanes mw) {
    const MaskHue m = maskHue(mw);
    Recoloured out;
    // Only the picture's value counts.
    out.value = larger(larger(pw & 0xff, pw >> 8 & 0xff), pw >> 16 & 0xff);
    out.sector = m.sector;
    const Lanes V = valueTimes225(out.value);
    // With S = den / top and F = fraction / den, the three are V / top times top - den,
    // top - fraction and top - den + fraction; a grey's S is 0.08 and its F 0. The estimates
    // are 15 value / 17's, within 1e-7 of V's.
    const FloatLanes perTop = __builtin_convertvector(15 * out.value, FloatLanes) /
                              __builtin_convertvector(17 * m.top, FloatLanes);
    const Lanes isGrey = -m.grey;
    const FloatLanes top = __builtin_convertvector(m.top, FloatLanes);
    const Lanes greyBase = Lanes(top * (1 - 0.08f));
    const Lanes colourBase = Lanes(__builtin_convertvector(m.top - m.den, FloatLanes));
    const FloatLanes pe = perTop * FloatLanes((isGrey & greyBase) | (~isGrey & colourBase));
    const FloatLanes qe = perTop * __builtin_convertvector(m.top - m.fraction, FloatLanes);
    const FloatLanes re = perTop * __builtin_convertvector(m.top - m.den + m.fraction, FloatLanes);
    // A black pixel stays black; a fraction of 0 makes Q the value and R the same as P; a
    // saturation of 1 makes P 0.
    const Lanes black = out.value == 0, none = m.fraction == 0, pure = (m.den == m.top) & ~isGrey;
    const Lanes pw0 = ~pure & wholeOrUnsure(pe);
    out.P = ~black & pw0;
    out.Q = ~black & ((none & V) | (~none & wholeOrUnsure(qe)));
    out.R = ~black & ((none & pw0) | (~none & wholeOrUnsure(re)));
    return out;
}

// A byte of the words in each lane overlaid with mask 1's byte and screened with mask 2's. A
// byte's 255 - x is x ^ 255 and a product of two bytes fits the lane. The overlay's flipped
// byte is at most 128, so its quotient is at most 128 x 255 / 128 and needs no cap.
[[gnu::always_inline]] inline ByteLanes overlayThenScreen(ByteLanes c, ByteLanes m1, ByteLanes m2) {
    const ByteLanes flip = ByteLanes(SignedByteLanes(c) > 128) & 255;
    const ByteLanes inverse = (((c ^ flip) * (m1 ^ flip)) >> 7) ^ flip ^ 255;
    return ((inverse * (m2 ^ 255)) >> 8) ^ 255;
}

// The picture words of eight pixels from V, P, Q and R, blended with masks 1 and 2, alpha kept
// from `keep`. The sectors give (blue, green, red) = (V, R, P), (Q, V, P), (P, V, R),
// (P, Q, V), (R, P, V), (V, P, Q): in the masks' byte order, (P, R, V) in even sectors and
// (Q, P, V) in odd ones, turned a byte down in sectors 1 and 2 and two in 3 and 4.
[[gnu::always_inline]] inline Lanes finished(const Recoloured& c, Lanes keep, Lanes m1, Lanes m2) {
    const Lanes turns = (c.sector + 1) >> 1, odd = (c.sector & 1) == 1;
    const Lanes first = (odd & c.Q) | (~odd & c.P), second = (odd & c.P) | (~odd & c.R);
    const Lanes w0 = first | second << 8 | valueTimes225(c.value) << 16;
    const Lanes one = turns == 1, two = turns == 2;
    // The fourth byte is dropped below.
    const Lanes w = (one & (w0 >> 8 | w0 << 16)) | (two & (w0 >> 16 | w0 << 8)) | (~(one | two) & w0);
    // Bytes 0 and 2 (red and blue) in one lane each, then byte 1 (green) and the fourth.
    const ByteLanes b = ByteLanes(w), b1 = ByteLanes(m1), b2 = ByteLanes(m2);
    const ByteLanes redBlue = overlayThenScreen(b & 255, b1 & 255, b2 & 255);
    const ByteLanes green = overlayThenScreen(b >> 8, b1 >> 8, b2 >> 8);
    const ByteLanes blueRed =
        __builtin_shufflevector(redBlue, redBlue, 1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    const Lanes alpha = Lanes{} + int(0xff000000u);
    return (Lanes(blueRed | green << 8) & ~alpha) | (keep & alpha);
}

// The first `n` words (at most eight) from `at`; the other lanes are 0. A whole group is one
// load, and one store below.
[[gnu::always_inline]] inline Lanes loadWords(const void* at, size_t n) {
    Lanes w{};
    if (n == kLanes) std::memcpy(&w, at, sizeof w);
    else std::memcpy(&w, at, n * 4);
    return w;
}

[[gnu::always_inline]] inline void storeWords(uint8_t* at, Lanes w, size_t n) {
    if (n == kLanes) std::memcpy(at, &w, sizeof w);
    else std::memcpy(at, &w, n * 4);
}

[[gnu::always_inline]] inline bool anyUnsure(Lanes u) {
    u |= __builtin_shufflevector(u, u, 4, 5, 6, 7, 0, 1, 2, 3);
    u |= __builtin_shufflevector(u, u, 2, 3, 0, 1, 6, 7, 4, 5);
    u |= __builtin_shufflevector(u, u, 1, 0, 3, 2, 5, 4, 7, 6);
    return u[0] < 0;
}

MATTE_VECTOR_CLONES void recolour(uint8_t* px, const MatteManager::Masks& masks, size_t count) {
    // A run goes in three passes, each short enough for the processor to overlap groups: the
    // estimates, the unsure pixels and the blend. A group with an unsure pixel is listed:
    // every group is written at the list's end and the next one takes its place unless it
    // holds one. About one in ten does, at random, too often for a branch.
    constexpr size_t kGroups = kRecolourRun / kLanes;
    Recoloured lanes[kGroups];
    uint16_t unsureGroups[kGroups + 1], unsure[kRecolourRun];
    // The unsure pixels' inputs side by side, filled up to whole groups with black pixels.
    alignas(32) int unsureMask[kRecolourRun + kLanes], unsureValue[kRecolourRun + kLanes];
    alignas(32) int exact[3][kRecolourRun + kLanes];
    for (size_t start = 0; start < count; start += kRecolourRun) {
        const size_t n = std::min(kRecolourRun, count - start), groups = (n + kLanes - 1) / kLanes;
        uint8_t* p = px + start * 4;
        const uint8_t *m = masks[0] + start * 4, *m1 = masks[1] + start * 4, *m2 = masks[2] + start * 4;
        const auto width = [&](size_t g) { return std::min(kLanes, n - g * kLanes); };
        size_t groupCount = 0;
        for (size_t g = 0; g < groups; ++g) {
            const size_t at = g * kLanes * 4;
            const Recoloured& c = lanes[g] = estimate(loadWords(p + at, width(g)), loadWords(m + at, width(g)));
            unsureGroups[groupCount] = uint16_t(g);
            groupCount += anyUnsure(c.P | c.Q | c.R);
        }
        size_t unsureCount = 0;
        for (size_t k = 0; k < groupCount; ++k) {
            const size_t g = unsureGroups[k];
            const Lanes u = lanes[g].P | lanes[g].Q | lanes[g].R;
            for (size_t lane = 0; lane < kLanes; ++lane) {
                unsure[unsureCount] = uint16_t(g * kLanes + lane);
                unsureValue[unsureCount] = lanes[g].value[lane];
                unsureCount += size_t(u[lane] < 0);
            }
        }
        for (size_t k = 0; k < unsureCount; ++k) std::memcpy(&unsureMask[k], m + size_t(unsure[k]) * 4, 4);
        for (size_t k = unsureCount; k % kLanes != 0; ++k) unsureMask[k] = unsureValue[k] = 0;
        for (size_t k = 0; k < unsureCount; k += kLanes)
            exactValues(loadWords(unsureMask + k, kLanes), loadWords(unsureValue + k, kLanes), exact[0] + k,
                        exact[1] + k, exact[2] + k);
        for (size_t k = 0; k < unsureCount; ++k) {
            Recoloured& c = lanes[unsure[k] / kLanes];
            const size_t lane = unsure[k] % kLanes;
            c.P[lane] = exact[0][k];
            c.Q[lane] = exact[1][k];
            c.R[lane] = exact[2][k];
        }
        for (size_t g = 0; g < groups; ++g) {
            const size_t at = g * kLanes * 4, w = width(g);
            const Lanes out = finished(lanes[g], loadWords(p + at, w), loadWords(m1 + at, w), loadWords(m2 + at, w));
            storeWords(p + at, out, w);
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
