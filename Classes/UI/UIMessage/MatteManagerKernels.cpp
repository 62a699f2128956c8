// The filters' pixel kernels: each expands its curves once per run, then passes every pixel
// through its steps. Picture byte k (blue, green, red) pairs with mask byte 2 - k, the same
// colour.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "Classes/UI/UIMessage/MatteManager.h"

namespace {

using Curve = MatteManager::Curve;
using Table = MatteManager::Table;
using M = MatteManager;

// Channel order of the tables below: blue, green, red.
constexpr Curve kLomo[3] = {
    {0, 26, 55, 81, 106, 127, 143, 156, 164, 171, 179, 189, 201, 215, 228, 243},
    {0, 11, 25, 44, 72, 106, 139, 166, 183, 196, 205, 213, 221, 228, 237, 247},
    {0, 5, 11, 19, 33, 53, 82, 118, 159, 194, 219, 234, 243, 248, 251, 254}};
constexpr Curve kGlass = {0, 31, 62, 91, 118, 143, 165, 184, 200, 213, 224, 233, 239, 244, 249, 252};
constexpr Curve kBlackWhite[3] = {
    {59, 70, 83, 93, 105, 116, 127, 139, 151, 163, 175, 187, 198, 210, 220, 228},
    {38, 49, 61, 73, 87, 105, 122, 142, 160, 178, 193, 207, 218, 227, 234, 240},
    {38, 56, 73, 92, 112, 131, 151, 171, 189, 204, 217, 226, 233, 237, 241, 244}};
constexpr Curve kRedValley[3] = {
    {15, 45, 75, 105, 130, 151, 167, 179, 187, 192, 196, 201, 209, 220, 233, 245},
    {0, 13, 27, 43, 61, 82, 108, 135, 161, 185, 204, 219, 228, 234, 238, 242},
    {0, 20, 40, 62, 87, 116, 144, 173, 197, 215, 227, 235, 241, 246, 249, 252}};
constexpr Curve kDusk[3] = {
    {41, 48, 57, 65, 72, 79, 86, 91, 96, 104, 109, 115, 122, 132, 143, 154},
    {4, 10, 20, 34, 52, 73, 94, 117, 139, 157, 177, 192, 204, 214, 223, 229},
    {23, 41, 63, 87, 115, 139, 163, 185, 204, 219, 230, 238, 244, 247, 250, 252}};
constexpr Curve kNearView[3] = {
    {0, 12, 36, 72, 108, 144, 171, 194, 212, 226, 238, 247, 252, 254, 255, 255},
    {0, 10, 26, 53, 89, 126, 161, 190, 211, 228, 240, 249, 253, 254, 255, 255},
    {0, 9, 23, 46, 78, 115, 151, 181, 206, 224, 238, 247, 252, 254, 255, 255}};
constexpr Curve kSunshine[3] = {
    {0, 8, 18, 27, 37, 48, 60, 72, 86, 101, 119, 139, 162, 186, 210, 233},
    {0, 6, 14, 23, 35, 52, 74, 101, 129, 157, 180, 201, 215, 227, 238, 247},
    {0, 9, 19, 30, 44, 63, 84, 109, 134, 157, 179, 198, 212, 225, 236, 246}};
// First stage blue and red, then toning blue, green, red.
constexpr Curve kEtching[5] = {
    {0, 0, 0, 0, 0, 0, 0, 7, 41, 78, 113, 150, 185, 214, 239, 255},
    {0, 0, 0, 0, 96, 219, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {18, 34, 49, 64, 79, 94, 108, 121, 133, 144, 155, 164, 172, 178, 184, 189},
    {16, 36, 56, 76, 95, 114, 132, 149, 165, 181, 194, 207, 217, 226, 234, 240},
    {56, 73, 91, 108, 125, 141, 156, 170, 184, 196, 207, 217, 225, 232, 239, 245}};
constexpr Curve kFluorescent[3] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 19, 55, 86, 116, 145, 167, 194},
    {0, 0, 0, 0, 0, 217, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    {0, 0, 0, 1, 35, 177, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}};
constexpr Curve kBallpoint[5] = {
    {0, 11, 24, 45, 76, 114, 148, 167, 171, 161, 143, 113, 80, 77, 77, 77},
    {0, 74, 140, 187, 219, 236, 246, 250, 253, 254, 255, 255, 255, 255, 255, 255},
    {0, 102, 169, 193, 202, 205, 203, 196, 188, 179, 172, 166, 165, 168, 175, 185},
    {0, 65, 104, 123, 137, 151, 163, 174, 185, 194, 203, 211, 219, 227, 233, 239},
    {0, 10, 37, 64, 89, 112, 135, 156, 174, 191, 205, 217, 226, 234, 241, 246}};

// Constant colours, blue, green, red.
constexpr int kGlassColour[3] = {201, 2, 48};
constexpr int kRedValleyColour[3] = {164, 208, 254};
constexpr int kNearViewColour[3] = {89, 16, 0};
constexpr int kSunshineColour[3] = {32, 73, 170};

template <size_t N>
std::array<Table, N> tables(const Curve (&curves)[N]) {
    std::array<Table, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = M::expandCurve(curves[i]);
    return out;
}

// A one-byte step per colour (blue, green, red), tabulated once per run.
template <class F>
std::array<Table, 3> perColour(F f) {
    std::array<Table, 3> out;
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < 256; ++x) out[size_t(k)][size_t(x)] = uint8_t(f(k, x));
    return out;
}

// Pixels pass through the kernels in blocks that stay in the first-level cache.
constexpr size_t kBlock = 256;

static_assert(std::endian::native == std::endian::little, "picture words are read as little-endian");

// A pixel's first step writes its three colour values into `out` in the masks' byte order (red,
// green, blue); `pixel` is its index, for steps that read masks of their own.
struct ByTables {
    const std::array<Table, 3>& t;
    void operator()(size_t, const uint8_t* in, uint8_t* out) const {
        out[2] = t[0][in[0]];
        out[1] = t[1][in[1]];
        out[0] = t[2][in[2]];
    }
};
// As a word, so that the loop vectorises; the fourth byte rides along.
struct AsIs {
    void operator()(size_t, const uint8_t* in, uint8_t* out) const {
        uint32_t w;
        std::memcpy(&w, in, 4);
        w = (w & 0xff00ff00u) | (w >> 16 & 0xffu) | (w & 0xffu) << 16;
        std::memcpy(out, &w, 4);
    }
};

// Per pixel of the block of `n` from pixel `start` the first step, then every colour byte becomes
// mix(v, M0 .. M(N-1)) alike, with the masks of its colour; then last[colour] of that, when
// given. Alpha stays. The block keeps v in the masks' byte order, so that the mix runs straight
// along the mask bytes and vectorises; the results turn back as they are written.
template <int N, class First, class Mix>
[[gnu::always_inline]] inline void blendBlock(size_t start, size_t n, uint8_t* px, const M::Masks& masks, First first,
                                              Mix mix, const std::array<Table, 3>* last) {
    alignas(32) uint8_t v[kBlock * 4] = {};  // the fourth byte is never written back
    uint8_t* p = px + start * 4;
    for (size_t i = 0; i < n; ++i) first(start + i, p + i * 4, v + i * 4);
    const uint8_t* m0 = masks[0] + start * 4;
    const uint8_t* m1 = N > 1 ? masks[1] + start * 4 : nullptr;
    const uint8_t* m2 = N > 2 ? masks[2] + start * 4 : nullptr;
    for (size_t b = 0; b < n * 4; ++b) {
        if constexpr (N == 1) v[b] = uint8_t(mix(v[b], m0[b]));
        else if constexpr (N == 2) v[b] = uint8_t(mix(v[b], m0[b], m1[b]));
        else v[b] = uint8_t(mix(v[b], m0[b], m1[b], m2[b]));
    }
    if (last) {
        for (size_t i = 0; i < n; ++i) {
            uint8_t* out = p + i * 4;
            const uint8_t* in = v + i * 4;
            out[0] = (*last)[0][in[2]];
            out[1] = (*last)[1][in[1]];
            out[2] = (*last)[2][in[0]];
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        uint32_t w, keep;
        std::memcpy(&w, v + i * 4, 4);
        std::memcpy(&keep, p + i * 4, 4);
        w = (w & 0xff00u) | (w >> 16 & 0xffu) | (w & 0xffu) << 16 | (keep & 0xff000000u);
        std::memcpy(p + i * 4, &w, 4);
    }
}

// The picture in blocks that stay in the first-level cache.
template <int N, class First, class Mix>
[[gnu::always_inline]] inline void blended(uint8_t* px, size_t count, const M::Masks& masks, First first, Mix mix,
                                           const std::array<Table, 3>* last = nullptr) {
    for (size_t start = 0; start < count; start += kBlock)
        blendBlock<N>(start, std::min(kBlock, count - start), px, masks, first, mix, last);
}

using U16 = uint16_t;

MATTE_VECTOR_CLONES void lomo(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto t = tables(kLomo);
    // (x x 50) / 100 is x / 2 for these sums.
    blended<3>(px, n, masks, ByTables{t}, [](U16 v, U16 m0, U16 m1, U16 m2) {
        v = U16(M::overlay(v, m0) + v) >> 1;
        v = U16(M::overlay(v, m1) + v) >> 1;
        return M::multiply(v, m2);
    });
}

MATTE_VECTOR_CLONES void glass(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto curve = M::expandCurve(kGlass);
    const auto first = perColour([&](int k, int p) { return curve[size_t((80 * M::screen(p, kGlassColour[k]) + 20 * p) / 100)]; });
    blended<2>(px, n, masks, ByTables{first}, [](U16 v, U16 m0, U16 m1) {
        return M::screen(U16(85 * M::multiply(v, m0) + 15 * v) / 100, m1);
    });
}

// The burn of every picture byte (high byte of the index) against every mask byte, through each
// colour's curve: one look-up per colour instead of a division and a look-up. The curves are
// fixed, so the tables are made once for all runs and only read after.
struct BurntCurves {
    std::array<std::array<uint8_t, 65536>, 3> t;
    BurntCurves() {
        const auto curves = tables(kBlackWhite);
        for (size_t k = 0; k < 3; ++k)
            for (int p = 0; p < 256; ++p)
                for (int m = 0; m < 256; ++m) t[k][size_t(p << 8 | m)] = curves[k][size_t(M::burn(p, m))];
    }
    static const BurntCurves& once() {
        static const BurntCurves made;
        return made;
    }
};

MATTE_VECTOR_CLONES void blackWhite(uint8_t* px, size_t n, const M::Masks& masks) {
    const BurntCurves& burnt = BurntCurves::once();
    // A block's steps one loop each: the look-ups, the grey, the screen.
    alignas(32) uint8_t b[kBlock], g[kBlock], r[kBlock];
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t count = std::min(kBlock, n - start);
        uint8_t* p = px + start * 4;
        const uint8_t* m0 = masks[0] + start * 4;
        for (size_t i = 0; i < count; ++i) {
            uint32_t pw, mw;
            std::memcpy(&pw, p + i * 4, 4);
            std::memcpy(&mw, m0 + i * 4, 4);
            b[i] = burnt.t[0][(pw & 0xff) << 8 | (mw >> 16 & 0xff)];
            g[i] = burnt.t[1][(pw & 0xff00) | (mw >> 8 & 0xff)];
            r[i] = burnt.t[2][(pw >> 8 & 0xff00) | (mw & 0xff)];
        }
        // Blue weighs 30 and red 11; at most 25,500, on 16-bit lanes.
        for (size_t i = 0; i < count; ++i)
            b[i] = uint8_t(std::min<U16>(255, U16(30 * b[i] + 59 * g[i] + 11 * r[i]) / 100));
        const uint8_t* m1 = masks[1] + start * 4;
        for (size_t i = 0; i < count; ++i) {
            uint32_t m, keep;
            std::memcpy(&m, m1 + i * 4, 4);
            std::memcpy(&keep, p + i * 4, 4);
            const U16 grey = U16(b[i]);
            const uint32_t w = uint32_t(M::screen(grey, U16(m >> 16 & 0xff))) |
                               uint32_t(M::screen(grey, U16(m >> 8 & 0xff))) << 8 |
                               uint32_t(M::screen(grey, U16(m & 0xff))) << 16 | (keep & 0xff000000u);
            std::memcpy(p + i * 4, &w, 4);
        }
    }
}

MATTE_VECTOR_CLONES void redValley(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto t = tables(kRedValley);
    const auto first = perColour([&](int k, int p) { return M::multiply(t[size_t(k)][size_t(p)], kRedValleyColour[k]); });
    blended<1>(px, n, masks, ByTables{first}, [](U16 v, U16 m0) { return M::multiply(v, m0); });
}

MATTE_VECTOR_CLONES void dusk(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto t = tables(kDusk);
    blended<1>(px, n, masks, AsIs{}, [](U16 p, U16 m0) { return M::screen(p, m0); }, &t);
}

MATTE_VECTOR_CLONES void nearView(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto t = tables(kNearView);
    const auto first = perColour([&](int k, int p) { return M::exclusion(kNearViewColour[k], t[size_t(k)][size_t(p)]); });
    blended<3>(px, n, masks, ByTables{first}, [](U16 v, U16 m0, U16 m1, U16 m2) {
        v = M::screen(v, m0);
        v = U16(70 * M::overlay(v, m1) + 30 * v) / 100;
        return M::screen(v, m2);
    });
}

MATTE_VECTOR_CLONES void sunshine(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto t = tables(kSunshine);
    const auto first = perColour([&](int k, int p) {
        return t[size_t(k)][size_t((20 * M::overlay(p, kSunshineColour[k]) + 80 * p) / 100)];
    });
    blended<2>(px, n, masks, ByTables{first}, [](U16 v, U16 m0, U16 m1) { return M::screen(M::screen(v, m0), m1); });
}

// Blue and red through the first curves, mixed into one tone that picks all three colours; a
// block's steps without a curve run along it in one loop each, so that they vectorise.
template <class Mix>
[[gnu::always_inline]] inline void toned(uint8_t* px, size_t n, const M::Masks& masks, const Curve (&curves)[5]) {
    const auto t = tables(curves);
    alignas(32) int blue[kBlock], red[kBlock];
    for (size_t start = 0; start < n; start += kBlock) {
        const size_t count = std::min(kBlock, n - start);
        uint8_t* p = px + start * 4;
        const uint8_t* m0 = masks[0] + start * 4;
        for (size_t i = 0; i < count; ++i) {
            blue[i] = Mix::first(p[i * 4], m0[i * 4 + 2]);
            red[i] = Mix::first(p[i * 4 + 2], m0[i * 4]);
        }
        for (size_t i = 0; i < count; ++i) {
            blue[i] = t[0][size_t(blue[i])];
            red[i] = t[1][size_t(red[i])];
        }
        for (size_t i = 0; i < count; ++i) blue[i] = Mix::tone(blue[i], red[i]);
        for (size_t i = 0; i < count; ++i)
            for (int k = 0; k < 3; ++k) p[i * 4 + size_t(k)] = t[size_t(2 + k)][size_t(blue[i])];
    }
}

struct EtchingMix {
    static int first(int p, int m) { return (80 * M::multiply(p, m) + 20 * p) / 100; }
    static int tone(int blue, int red) { return (2 * blue + 8 * red) / 10; }
};

struct BallpointMix {
    static int first(int p, int m) { return M::multiply(p, m); }
    static int tone(int blue, int red) {
        const double x = 0.8 * red + 0.2 * blue;  // 0-255, so the conversion truncates it
        return std::clamp(int(x), 0, 255);
    }
};

MATTE_VECTOR_CLONES void etching(uint8_t* px, size_t n, const M::Masks& masks) { toned<EtchingMix>(px, n, masks, kEtching); }
MATTE_VECTOR_CLONES void ballpoint(uint8_t* px, size_t n, const M::Masks& masks) {
    toned<BallpointMix>(px, n, masks, kBallpoint);
}

MATTE_VECTOR_CLONES void fluorescent(uint8_t* px, size_t n, const M::Masks& masks) {
    const auto t = tables(kFluorescent);
    blended<2>(px, n, masks, AsIs{}, [](U16 p, U16 m0, U16 m1) { return M::screen(M::multiply(p, m0), m1); }, &t);
}

}  // namespace

MatteManager::Table MatteManager::expandCurve(const Curve& points) {
    Table t{};
    for (int x = 0; x < 240; ++x) {
        const int lo = points[size_t(x / 16)], hi = points[size_t(x / 16 + 1)];
        t[size_t(x)] = uint8_t(lo + (hi - lo) * (x % 16) / 16);
    }
    for (int x = 240; x < 256; ++x) t[size_t(x)] = points[15];
    return t;
}

bool MatteManager::processPixels(int filter, uint8_t* px, size_t n, const Masks& masks) {
    switch (filter) {
    case 0: lomo(px, n, masks); return true;
    case 1: glass(px, n, masks); return true;
    case 2: blackWhite(px, n, masks); return true;
    case 3: redValley(px, n, masks); return true;
    case 4: dusk(px, n, masks); return true;
    case 5: seventies(px, n, masks); return true;
    case 6: nearView(px, n, masks); return true;
    case 7: sunshine(px, n, masks); return true;
    case 8: sketch(px, n, masks); return true;
    case 9: etching(px, n, masks); return true;
    case 10: fluorescent(px, n, masks); return true;
    case 11: ballpoint(px, n, masks); return true;
    default: return false;
    }
}
