// The photo filters against a second implementation written straight from the filters' rules
// (curves evaluated point by point, the blur summed window by window), on synthetic pictures
// and masks; the telling values are checked on the reference itself, so the two agree on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/MatteManager.h"
#include "Platform/Graphics/BitmapContext.h"
#include "tests/Classes/UI/UIMessage/PhotoFilterFixture.h"

using namespace photofilter;

namespace {

// ---- the reference ----

using Points = std::vector<int>;

// The 16 points sit at x = 0, 16, and so on up to 240, and values between two points run in a
// straight line. For kLomo.r at 100 the segment is 6 and the remainder 4, giving 82 + (118 - 82) *
// 4 / 16 = 91. The early return from 240 up also keeps index i + 1 inside the 16 points.
int curve(const Points& p, int x) {
    if (x >= 240) return p[15];
    const int i = x / 16, r = x - 16 * i;
    const int slope = (p[size_t(i) + 1] - p[size_t(i)]) * r;
    return p[size_t(i)] + slope / 16;  // toward zero, also when falling
}

int clamp8(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }
// The divisor is 256, so screening with black is no identity: scr(44, 0) is 255 - 211 * 255 / 256
// = 45, and a value below 255 rises by one. Dividing by 255 here would shift expected results
// throughout.
int scr(int a, int b) { return 255 - (255 - a) * (255 - b) / 256; }
// The same divisor makes a white b take one off a nonzero value: 200 * 255 / 256 = 199.
int mul(int a, int b) { return a * b / 256; }
// The branch looks at a, not b, so the arguments can't be swapped: callers pass the value being
// worked on first and the mask or constant second. At a = 128 the result is b itself.
int ovl(int a, int b) { return a > 128 ? clamp8(255 - (255 - b) * (255 - a) / 128) : clamp8(b * a / 128); }
int exc(int a, int b) { return clamp8(a + b - a * b / 128); }
// A zero b is answered before the division. A small b overshoots far below zero and needs the
// clamp: brn(200, 20) is 255 - 701, which becomes 0.
int brn(int a, int b) { return b == 0 ? 0 : clamp8(255 - (255 - a) * 255 / b); }
// The weights add up to 100 in the calls here. Dividing the sum truncates once: mix(80, 1, 20, 1)
// is 1, while dividing the two products separately would give 0.
int mix(int wa, int a, int wb, int b) { return (wa * a + wb * b) / 100; }
// Blue carries 30 and red 11, so the argument order shows in the result: 255 of blue alone gives
// 76, of red alone 28.
int grey(int b, int g, int r) { return std::min(255, (30 * b + 59 * g + 11 * r) / 100); }

// Curves by colour name, as listed for each filter.
struct Curves {
    // The order blue, green, red is relied on twice: by the brace initialisers below and by
    // pick(), whose colour index 0 is blue.
    Points b, g, r;
};
const Curves kLomo{{0, 26, 55, 81, 106, 127, 143, 156, 164, 171, 179, 189, 201, 215, 228, 243},
                   {0, 11, 25, 44, 72, 106, 139, 166, 183, 196, 205, 213, 221, 228, 237, 247},
                   {0, 5, 11, 19, 33, 53, 82, 118, 159, 194, 219, 234, 243, 248, 251, 254}};
// One curve serves the three colours; they come apart through the per-colour constants screened in
// before it.
const Points kGlass{0, 31, 62, 91, 118, 143, 165, 184, 200, 213, 224, 233, 239, 244, 249, 252};
const Curves kBW{{59, 70, 83, 93, 105, 116, 127, 139, 151, 163, 175, 187, 198, 210, 220, 228},
                 {38, 49, 61, 73, 87, 105, 122, 142, 160, 178, 193, 207, 218, 227, 234, 240},
                 {38, 56, 73, 92, 112, 131, 151, 171, 189, 204, 217, 226, 233, 237, 241, 244}};
const Curves kValley{{15, 45, 75, 105, 130, 151, 167, 179, 187, 192, 196, 201, 209, 220, 233, 245},
                     {0, 13, 27, 43, 61, 82, 108, 135, 161, 185, 204, 219, 228, 234, 238, 242},
                     {0, 20, 40, 62, 87, 116, 144, 173, 197, 215, 227, 235, 241, 246, 249, 252}};
const Curves kDusk{{41, 48, 57, 65, 72, 79, 86, 91, 96, 104, 109, 115, 122, 132, 143, 154},
                   {4, 10, 20, 34, 52, 73, 94, 117, 139, 157, 177, 192, 204, 214, 223, 229},
                   {23, 41, 63, 87, 115, 139, 163, 185, 204, 219, 230, 238, 244, 247, 250, 252}};
const Curves kNear{{0, 12, 36, 72, 108, 144, 171, 194, 212, 226, 238, 247, 252, 254, 255, 255},
                   {0, 10, 26, 53, 89, 126, 161, 190, 211, 228, 240, 249, 253, 254, 255, 255},
                   {0, 9, 23, 46, 78, 115, 151, 181, 206, 224, 238, 247, 252, 254, 255, 255}};
const Curves kSun{{0, 8, 18, 27, 37, 48, 60, 72, 86, 101, 119, 139, 162, 186, 210, 233},
                  {0, 6, 14, 23, 35, 52, 74, 101, 129, 157, 180, 201, 215, 227, 238, 247},
                  {0, 9, 19, 30, 44, 63, 84, 109, 134, 157, 179, 198, 212, 225, 236, 246}};
const Points kSketch{0, 2, 9, 21, 37, 56, 79, 103, 128, 152, 176, 199, 218, 234, 246, 253};
// The first stage has no green curve: blue and red are merged into one value, which kEtchTone then
// turns into three colours.
const Points kEtchFirstB{0, 0, 0, 0, 0, 0, 0, 7, 41, 78, 113, 150, 185, 214, 239, 255};
const Points kEtchFirstR{0, 0, 0, 0, 96, 219, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
const Curves kEtchTone{{18, 34, 49, 64, 79, 94, 108, 121, 133, 144, 155, 164, 172, 178, 184, 189},
                       {16, 36, 56, 76, 95, 114, 132, 149, 165, 181, 194, 207, 217, 226, 234, 240},
                       {56, 73, 91, 108, 125, 141, 156, 170, 184, 196, 207, 217, 225, 232, 239, 245}};
const Curves kNeon{{0, 0, 0, 0, 0, 0, 0, 0, 0, 19, 55, 86, 116, 145, 167, 194},
                   {0, 0, 0, 0, 0, 217, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
                   {0, 0, 0, 1, 35, 177, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}};
// This curve climbs to 171 at x = 128 and then falls, so it is the one that brings out how curve()
// truncates a negative slope.
const Points kPenFirstB{0, 11, 24, 45, 76, 114, 148, 167, 171, 161, 143, 113, 80, 77, 77, 77};
const Points kPenFirstR{0, 74, 140, 187, 219, 236, 246, 250, 253, 254, 255, 255, 255, 255, 255, 255};
const Curves kPenTone{{0, 102, 169, 193, 202, 205, 203, 196, 188, 179, 172, 166, 165, 168, 175, 185},
                      {0, 65, 104, 123, 137, 151, 163, 174, 185, 194, 203, 211, 219, 227, 233, 239},
                      {0, 10, 37, 64, 89, 112, 135, 156, 174, 191, 205, 217, 226, 234, 241, 246}};

// One pixel in colour terms; masks likewise (their bytes are red, green, blue).
struct Rgb {
    int b = 0, g = 0, r = 0;
};
Rgb pixelAt(const Bytes& bytes, size_t i) { return {bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]}; }
// The indices run backwards compared with pixelAt() because mask byte 0 is red, while picture byte
// 0 is blue.
Rgb maskAt(const std::vector<Bytes>& masks, size_t n, size_t i) {
    return {masks[n][i * 4 + 2], masks[n][i * 4 + 1], masks[n][i * 4]};
}

// Applies f(colour index, picture value, M0, M1, M2, curves of that colour) to each colour.
template <class F>
Rgb eachColour(const Rgb& p, const std::vector<Bytes>& masks, size_t i, F f) {
    // A filter with fewer than three masks gets black for the absent ones instead of an index past
    // the vector; its lambda leaves those parameters unnamed.
    auto m = [&](size_t n) { return n < masks.size() ? maskAt(masks, n, i) : Rgb{}; };
    const Rgb m0 = m(0), m1 = m(1), m2 = m(2);
    return {f(0, p.b, m0.b, m1.b, m2.b), f(1, p.g, m0.g, m1.g, m2.g), f(2, p.r, m0.r, m1.r, m2.r)};
}
const Points& pick(const Curves& c, int colour) { return colour == 0 ? c.b : colour == 1 ? c.g : c.r; }

// The 1970s recolouring as the rules give it, and its hue, saturation and value.
struct Hsv {
    double h, s;
    float v;
};
// c0 stands where red stands in the usual formula, and recolour() passes blue there, so hue 0
// means blue in this code.
Hsv hsvOf(int c0, int c1, int c2) {
    const int hi = std::max({c0, c1, c2}), lo = std::min({c0, c1, c2});
    const float v = float(hi) / 255.0f;
    // Equal colours would make d zero, and black would divide by a zero hi as well. They get hue 0
    // and a small saturation instead, so a grey mask still tints the picture.
    if (hi == lo) return {0, double(0.08f), v};
    const double d = hi - lo;
    // For (200, 100, 50) the spread is 150, so h is 50 / 150, or 20 degrees, and the saturation
    // 0.75. With the last two swapped h is -20 degrees, which the wrap below turns into 340.
    double h = c0 == hi ? (c1 - c2) / d : c1 == hi ? (c2 - c0) / d + 2 : (c0 - c1) / d + 4;
    h = h * 60;
    if (h < 0) h = h + 360;
    return {h, d / hi, v};
}
Rgb recolour(const Rgb& p, const Rgb& m) {
    const Hsv pic = hsvOf(p.b, p.g, p.r), tint = hsvOf(m.b, m.g, m.r);
    // The picture contributes its value alone; hue and saturation come from the mask. Scaling by
    // 225 rather than 255 is what keeps a white pixel at 225.
    const double V = std::min(255.0, pic.v * 225.0);
    if (tint.s == 0) return {int(V), int(V), int(V)};
    // The hue stays below 360, so the sector is 0 to 5 and fits the six rows of the table.
    const int sector = int(tint.h / 60);
    const double f = tint.h / 60 - sector;
    const double P = std::min(255.0, V * (1 - tint.s)), Q = std::min(255.0, V * (1 - tint.s * f)),
                 R = std::min(255.0, V * (1 - tint.s * (1 - f)));
    // Rows follow the sector, columns are blue, green, red. A grey mask has sector 0 and f = 0, so
    // R and P are both V * 0.92 and white becomes (225, 207, 207).
    const double table[6][3] = {{V, R, P}, {Q, V, P}, {P, V, R}, {P, Q, V}, {R, P, V}, {V, P, Q}};
    return {int(table[sector][0]), int(table[sector][1]), int(table[sector][2])};
}

// The sketch's dodge over a plainly summed 29 x 29 window.
Bytes referenceSketch(const Bytes& in, const std::vector<Bytes>& masks) {
    const size_t n = in.size() / 4;
    // The side is derived from the pixel count, so the picture has to be square.
    const int side = int(std::sqrt(double(n)));
    std::vector<int> g(n), inv(n), blur(n);
    for (size_t i = 0; i < n; ++i) {
        const Rgb p = pixelAt(in, i);
        g[i] = grey(p.b, p.g, p.r);
        inv[i] = 255 - g[i];
    }
    for (size_t i = 0; i < n; ++i) {
        const int x = int(i) % side, y = int(i) / side;
        // A pixel whose window would cross the edge keeps its plain inverse. Side 8 therefore has
        // no blurred pixel, side 45 has 17 x 17 of them and side 64 has 36 x 36.
        blur[i] = inv[i];
        if (int(i) >= side * side || x < 14 || y < 14 || x >= side - 14 || y >= side - 14) continue;
        int sum = 0;
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -14; dx <= 14; ++dx) sum += inv[size_t((y + dy) * side + x + dx)];
        // 841 is 29 x 29, the number of pixels in the window; the integer division truncates once,
        // after the whole sum.
        blur[i] = sum / 841;
    }
    Bytes out = in;
    for (size_t i = 0; i < n; ++i) {
        // The divisor is at least 1 because blur is at most 255. Where the surroundings are
        // lighter than the pixel, blur is small and the quotient low, so dark lines stay; an even
        // area comes out near white.
        int d = std::min(255, int(unsigned(g[i] * 255) / unsigned(256 - blur[i])));
        d = curve(kSketch, d);
        // Half of the multiplied value and half of the value itself, added before the one
        // division. The picture is grey by now, so a single mask byte, the red one, is enough.
        const int u = (mul(d, masks[0][i * 4]) + d) * 50 / 100;
        const int v = mix(80, scr(u, masks[1][i * 4]), 20, u);
        // The three colours get the same value; byte 3 keeps what the copy of the input held.
        out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = uint8_t(v);
    }
    return out;
}

// Filter 8 needs neighbouring pixels and is handed over whole; the others work pixel by pixel. The
// constant arrays are in blue, green, red order, matching the colour index that eachColour()
// passes.
Bytes reference(int filter, const Bytes& in, const std::vector<Bytes>& masks) {
    if (filter == 8) return referenceSketch(in, masks);
    Bytes out = in;
    const int glass[3] = {201, 2, 48}, valley[3] = {164, 208, 254}, nearC[3] = {89, 16, 0}, sun[3] = {32, 73, 170};
    for (size_t i = 0; i < in.size() / 4; ++i) {
        const Rgb p = pixelAt(in, i);
        Rgb o;
        switch (filter) {
        case 0:
            o = eachColour(p, masks, i, [](int c, int v, int m0, int m1, int m2) {
                v = curve(pick(kLomo, c), v);
                // Overlay at half strength. This result is truncated before the second mask is
                // applied, so folding the two lines into one formula could change the last digit.
                v = (ovl(v, m0) + v) * 50 / 100;
                v = (ovl(v, m1) + v) * 50 / 100;
                return mul(v, m2);
            });
            break;
        case 1:
            o = eachColour(p, masks, i, [&](int c, int v, int m0, int m1, int) {
                v = curve(kGlass, mix(80, scr(v, glass[c]), 20, v));
                return scr(mix(85, mul(v, m0), 15, v), m1);
            });
            break;
        case 2: {
            const Rgb burnt = eachColour(p, masks, i, [](int c, int v, int m0, int, int) {
                return curve(pick(kBW, c), brn(v, m0));
            });
            // The grey needs the finished burn and curve of the three colours at once, which is
            // why this filter makes two passes over the pixel.
            const int gr = grey(burnt.b, burnt.g, burnt.r);
            o = eachColour(p, masks, i, [&](int, int, int, int m1, int) { return scr(gr, m1); });
            break;
        }
        case 3:
            o = eachColour(p, masks, i, [&](int c, int v, int m0, int, int) {
                return mul(mul(curve(pick(kValley, c), v), valley[c]), m0);
            });
            break;
        case 4:
            o = eachColour(p, masks, i, [](int c, int v, int m0, int, int) { return curve(pick(kDusk, c), scr(v, m0)); });
            break;
        case 5: {
            // Recolouring mixes the colours too, so mask 0 is used up here and the pass below
            // ignores it.
            const Rgb tinted = recolour(p, maskAt(masks, 0, i));
            o = eachColour(tinted, masks, i, [](int, int v, int, int m1, int m2) { return scr(ovl(v, m1), m2); });
            break;
        }
        case 6:
            o = eachColour(p, masks, i, [&](int c, int v, int m0, int m1, int m2) {
                v = scr(exc(nearC[c], curve(pick(kNear, c), v)), m0);
                return scr(mix(70, ovl(v, m1), 30, v), m2);
            });
            break;
        case 7:
            o = eachColour(p, masks, i, [&](int c, int v, int m0, int m1, int) {
                v = curve(pick(kSun, c), mix(20, ovl(v, sun[c]), 80, v));
                return scr(scr(v, m0), m1);
            });
            break;
        case 9: {
            const Rgb m0 = maskAt(masks, 0, i);
            const int vb = curve(kEtchFirstB, mix(80, mul(p.b, m0.b), 20, p.b));
            const int vr = curve(kEtchFirstR, mix(80, mul(p.r, m0.r), 20, p.r));
            // Green of the picture plays no part from here on: the tone curves are all read at
            // this one weighted value.
            const int w = (2 * vb + 8 * vr) / 10;
            o = {curve(kEtchTone.b, w), curve(kEtchTone.g, w), curve(kEtchTone.r, w)};
            break;
        }
        case 10:
            o = eachColour(p, masks, i, [](int c, int v, int m0, int m1, int) {
                return curve(pick(kNeon, c), scr(mul(v, m0), m1));
            });
            break;
        case 11: {
            const Rgb m0 = maskAt(masks, 0, i);
            const int vb = curve(kPenFirstB, mul(p.b, m0.b)), vr = curve(kPenFirstR, mul(p.r, m0.r));
            // Weighted in floating point and truncated afterwards, unlike the integer weighting of
            // filter 9; the two forms need not agree on exact multiples.
            const int n = clamp8(int(0.8 * vr + 0.2 * vb));
            o = {curve(kPenTone.b, n), curve(kPenTone.g, n), curve(kPenTone.r, n)};
            break;
        }
        default: break;
        }
        out[i * 4] = uint8_t(o.b);
        out[i * 4 + 1] = uint8_t(o.g);
        out[i * 4 + 2] = uint8_t(o.r);
    }
    return out;
}

// An empty string means equal. Tests compare it with "", so a failure names the pixel, byte and
// both values. The size check comes first because the loop indexes want by the length of got.
std::string firstDifference(const Bytes& got, const Bytes& want) {
    if (got.size() != want.size()) return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size());
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i])
            return "pixel " + std::to_string(i / 4) + " byte " + std::to_string(i % 4) + ": " + std::to_string(got[i]) +
                   " instead of " + std::to_string(want[i]);
    return "";
}

class MatteManagerTest : public PhotoFilterTest {};

}  // namespace

TEST(MatteManagerReferenceTest, TellingValuesOfTheRules) {
    // Curve tails: 240-255 give P[15], no slope toward 255.
    EXPECT_EQ(curve(kNear.b, 240), 255);
    EXPECT_EQ(curve(kNear.b, 255), 255);
    // The last segment rises from 239 to 255: 239 + 16 * 15 / 16 = 254, one short of the tail
    // value.
    EXPECT_EQ(curve(kEtchFirstB, 239), 254);
    EXPECT_EQ(curve(kEtchFirstB, 240), 255);
    EXPECT_EQ(curve(kDusk.b, 250), 154);
    // A falling segment truncates toward zero: 圆珠笔's first blue from 171 to 161.
    EXPECT_EQ(curve(kPenFirstB, 128 + 15), 171 + (-10 * 15) / 16);
    // Black&White with a black mask: blue T[0] = 59 before the grey step.
    EXPECT_EQ(curve(kBW.b, brn(200, 0)), 59);
    // 1970s with a grey mask: blue V, green and red 0.92 V; a white pixel has V = 225.
    const Rgb white = recolour({255, 255, 255}, {128, 128, 128});
    // Row 0 of the recolouring table applies, so blue keeps the full V.
    EXPECT_EQ(white.b, 225);
    EXPECT_EQ(white.g, 207);
    EXPECT_EQ(white.r, 207);
    // 素描's frame: the dodge of the unblurred inverse is g x 255 / (g + 1).
    for (auto [g, dodge] : {std::pair{0, 0}, {1, 127}, {100, 252}, {255, 254}})
        EXPECT_EQ(int(unsigned(g * 255) / unsigned(256 - (255 - g))), dodge) << g;
}

// The sample holds rising, steep, flat and falling stretches, and x covers the whole byte range,
// including the tail from 240.
TEST(MatteManagerReferenceTest, ExpandedCurvesMatchThePointByPointCurve) {
    for (const Points* p : {&kLomo.r, &kEtchFirstB, &kPenFirstB, &kNear.b, &kSketch}) {
        MatteManager::Curve points{};
        for (size_t i = 0; i < 16; ++i) points[i] = uint8_t((*p)[i]);
        const auto table = MatteManager::expandCurve(points);
        for (int x = 0; x < 256; ++x) ASSERT_EQ(table[size_t(x)], curve(*p, x)) << x;
    }
}

TEST_F(MatteManagerTest, EveryFilterMatchesTheReferenceOnAnEightByEightPictureAndOverSeveralBlocks) {
    // 45 x 45 is 2,025 pixels: the pixel loops' full blocks and stretches, and a short one last.
    for (int side : {8, 45}) {
        // The pool keeps the pictures by name: the last side's masks go first.
        ObrImagePool::defaultPool().clearUnuseCacheImage();
        for (int filter = 0; filter < MatteManager::kFilterCount; ++filter) {
            SCOPED_TRACE("side " + std::to_string(side) + ", filter " + std::to_string(filter));
            // The offset of 300 keeps the seeds of the two sides apart, so neither pictures nor
            // masks repeat between runs.
            const uint32_t seed = uint32_t(filter + (side == 8 ? 0 : 300));
            const auto masks = writeMasks(filter, side, 100 + seed);
            const Bytes in = pictureBytes(side, 7 + seed);
            auto result = MatteManager::processImageWithMatte(*picture(in, side, side), filter);
            // Fatal on purpose, since the lines below dereference the result.
            ASSERT_TRUE(result);
            EXPECT_EQ(result->pixelWidth(), side);
            EXPECT_EQ(result->bitmapInfo(), kFilterLayout);
            EXPECT_EQ(firstDifference(bytesOf(*result), reference(filter, in, masks)), "");
        }
    }
}

TEST_F(MatteManagerTest, AMaskThePoolLetGoIsReadAgain) {
    // Seed 1 here and seed 2 further down write different pixels under the same file names.
    writeMasks(4, 8, 1);
    const Bytes in = pictureBytes(8, 2);
    auto first = MatteManager::processImageWithMatte(*picture(in, 8, 8), 4);
    ASSERT_TRUE(first);
    // The same name with other pixels: once the pool has dropped the old picture, the filter
    // reads the new one.
    const auto masks = writeMasks(4, 8, 2);
    // Without this call the pool could still hand out the picture of seed 1, and the comparison
    // with the new masks would fail.
    ObrImagePool::defaultPool().clearUnuseCacheImage();
    auto second = MatteManager::processImageWithMatte(*picture(in, 8, 8), 4);
    ASSERT_TRUE(second);
    EXPECT_EQ(firstDifference(bytesOf(*second), reference(4, in, masks)), "");
}

TEST_F(MatteManagerTest, SketchBlursInsideItsFrameOnASixtyFourSquare) {
    const auto masks = writeMasks(8, 64, 31);
    const Bytes in = pictureBytes(64, 5);
    auto result = MatteManager::processImageWithMatte(*picture(in, 64, 64), 8);
    ASSERT_TRUE(result);
    // The reference is kept because the second half of the test measures it: a picture on which
    // blurring made no difference would let a kernel without a blur pass.
    const Bytes want = reference(8, in, masks);
    EXPECT_EQ(firstDifference(bytesOf(*result), want), "");
    // The blur did change the inside: the frame's unblurred dodge would differ there.
    size_t insideChanged = 0;
    for (int y = 14; y < 50; ++y)
        for (int x = 14; x < 50; ++x) {
            const size_t i = size_t(y * 64 + x);
            const Rgb p = pixelAt(in, i);
            const int g = grey(p.b, p.g, p.r);
            // With blur equal to 255 - g the divisor 256 - blur becomes g + 1. The rest repeats
            // the steps of referenceSketch().
            int d = curve(kSketch, std::min(255, int(unsigned(g * 255) / unsigned(g + 1))));
            const int u = (mul(d, masks[0][i * 4]) + d) * 50 / 100;
            if (want[i * 4] != mix(80, scr(u, masks[1][i * 4]), 20, u)) ++insideChanged;
        }
    // The loops visit 36 x 36 = 1,296 pixels; the bound of 100 leaves room for those where both
    // ways happen to agree.
    EXPECT_GT(insideChanged, 100u);
}

TEST_F(MatteManagerTest, TellingPixelsComeOutOfTheKernelsAsTheRulesSay) {
    // Black&White, mask 0 black and mask 1 black: grey of (59, 38, 38) with blue weighted 30
    // is 44, screened with 0 gives 45 (41 with the weights swapped).
    Bytes m0(4 * 64, 0), m1(4 * 64, 0);
    writeMask("0028_mask0.jpg", m0, 8);
    writeMask("0028_mask1.jpg", m1, 8);
    // The picture's colours don't matter here: burning with a black mask gives 0 for any value, so
    // the curves are read at their first point.
    const Bytes in = pictureBytes(8, 3);
    auto bw = MatteManager::processImageWithMatte(*picture(in, 8, 8), 2);
    ASSERT_TRUE(bw);
    const Bytes out = bytesOf(*bw);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(out[size_t(k)], 45) << k;
    EXPECT_EQ(out[3], 255);  // alpha stays

    // 1970s, a white pixel under a grey mask 0, mask 1 mid-grey, mask 2 black: (225, 207, 207)
    // through overlay and screen gives (227, 209, 209).
    Bytes grey128(4 * 64, 128), black(4 * 64, 0);
    writeMask("0026_mask0.jpg", grey128, 8);
    writeMask("0026_mask1.jpg", grey128, 8);
    writeMask("0026_mask2.jpg", black, 8);
    Bytes white(4 * 64, 255);
    auto old = MatteManager::processImageWithMatte(*picture(white, 8, 8), 5);
    ASSERT_TRUE(old);
    const Bytes o = bytesOf(*old);
    // Overlay of 225 with 128 is 255 - 127 * 30 / 128 = 226, and the screen with black adds one.
    // For 207 it is 255 - 127 * 48 / 128 = 208, then 209.
    EXPECT_EQ(o[0], 227);
    EXPECT_EQ(o[1], 209);
    EXPECT_EQ(o[2], 209);
}

TEST_F(MatteManagerTest, RefusedPicturesAndBadMasksGiveNothing) {
    // The masks of filter 4 are in place, so a refusal below comes from the picture and not from
    // an absent mask.
    writeMasks(4, 8, 9);
    const Bytes in = pictureBytes(8, 1);
    // The filters' own layout and its skip-first and plain alpha-first variants pass.
    for (uint32_t alpha : {pf::gfx::BitmapInfo::AlphaPremultipliedFirst, pf::gfx::BitmapInfo::AlphaNoneSkipFirst}) {
        auto p = picture(in, 8, 8, pf::gfx::BitmapInfo::ByteOrder32Little | alpha);
        ASSERT_TRUE(p);
        EXPECT_TRUE(MatteManager::imageCheckedForFilter(*p));
    }
    // Alpha last, or the default byte order, or 24 bits per pixel: refused, nothing drawn.
    auto last = picture(in, 8, 8, pf::gfx::BitmapInfo::ByteOrder32Little | pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    auto bigEndian = picture(in, 8, 8, pf::gfx::BitmapInfo::AlphaPremultipliedFirst);
    Bytes rgb(8 * 8 * 3, 200);
    auto threeBytes = pf::gfx::Image::imageWithBitmapBytes(rgb, 8, 8, 24, 24, pf::gfx::BitmapInfo::AlphaNone);
    for (const auto& p : {last, bigEndian, threeBytes}) {
        // A picture that failed to build would make the refusals below meaningless.
        ASSERT_TRUE(p);
        EXPECT_FALSE(MatteManager::imageCheckedForFilter(*p));
        EXPECT_FALSE(MatteManager::processImageWithMatte(*p, 4));
    }
    EXPECT_EQ(threeBytes->bitsPerPixel(), 24);
    // A filter number outside 0-11.
    EXPECT_FALSE(MatteManager::processImageWithMatte(*picture(in, 8, 8), 12));
    EXPECT_FALSE(MatteManager::processImageWithMatte(*picture(in, 8, 8), -1));
    // A mask of another size (larger and smaller) or a missing one fails the run.
    auto sixteen = picture(pictureBytes(16, 1), 16, 16);
    // The masks on disk are 8 x 8, so this picture is larger than its mask and the next one
    // smaller.
    EXPECT_FALSE(MatteManager::processImageWithMatte(*sixteen, 4));
    auto four = picture(pictureBytes(4, 1), 4, 4);
    EXPECT_FALSE(MatteManager::processImageWithMatte(*four, 4));
    EXPECT_FALSE(MatteManager::processImageWithMatte(*picture(in, 8, 8), 3));  // no 0024 mask written
    // The same masks with a fitting picture still work, which shows the refusals before it left
    // nothing broken behind.
    EXPECT_TRUE(MatteManager::processImageWithMatte(*picture(in, 8, 8), 4));
}

TEST_F(MatteManagerTest, RunsOnSeveralThreadsAtOnceGiveTheSameResult) {
    const auto masks = writeMasks(8, 64, 77);
    const Bytes in = pictureBytes(64, 12);
    auto source = picture(in, 64, 64);
    const Bytes want = reference(8, in, masks);
    // One slot for each thread, sized before the threads start: they write to separate elements
    // and the vector never grows, so no lock is needed.
    std::vector<Bytes> got(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < got.size(); ++t)
        threads.emplace_back([&, t] {
            auto result = MatteManager::processImageWithMatte(*source, 8);
            if (result) got[t] = bytesOf(*result);
        });
    // Joining first makes the results visible to this thread. A run that gave nothing leaves its
    // slot empty and is reported as a size difference.
    for (auto& t : threads) t.join();
    for (const Bytes& g : got) EXPECT_EQ(firstDifference(g, want), "");
}

TEST_F(MatteManagerTest, SharedManagerComesAndGoes) {
    MatteManager& first = MatteManager::shareManager();
    EXPECT_EQ(&first, &MatteManager::shareManager());
    EXPECT_FALSE(first.process360ImageWithMatte(*picture(pictureBytes(8, 1), 8, 8), 0));
    // From here on first serves as an address to compare, not as an object to call.
    MatteManager::releaseManager();
    EXPECT_NE(&first, &MatteManager::shareManager());
}

TEST_F(MatteManagerTest, AMaskWithoutAlphaReadsAsItsRedrawInTheMaskLayout) {
    // A JPEG has no alpha: its pixels are those of its redraw at its own size, bytes red, green,
    // blue and a fourth.
    auto source = picture(maskBytes(16, 5), 16, 16);
    // JPEG loses detail, so the expected bytes are taken from the decoded file and not from the
    // ones drawn into it.
    ASSERT_TRUE(pf::Files::writeAtomically(folder() + "/plain.jpg", source->jpegData(0.9)));
    auto decoded = pf::gfx::Image::imageWithContentsOfFile(folder() + "/plain.jpg");
    ASSERT_TRUE(decoded);
    constexpr uint32_t kMaskLayout = pf::gfx::BitmapInfo::ByteOrder32Big | pf::gfx::BitmapInfo::AlphaNoneSkipLast;
    Bytes redrawn(16 * 16 * 4, 0);
    // 64 is the row length, 16 pixels of 4 bytes. The context draws into redrawn, which has to
    // outlive it.
    auto ctx = pf::gfx::BitmapContext::create(redrawn.data(), 16, 16, 8, 64, pf::gfx::ColorSpace::DeviceRGB, kMaskLayout);
    ASSERT_TRUE(ctx);
    ctx->drawImage({0, 0, 16, 16}, *decoded);
    auto mask = MatteManager::loadImageNamed("plain.jpg");
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->width, 16);
    EXPECT_EQ(firstDifference(mask->bytes, redrawn), "");
}

TEST_F(MatteManagerTest, BundledMasksFitThePreviewSquare) {
    // Back to the resource path held in previous_, so that the loads below read the bundled masks
    // instead of generated ones.
    pf::Bundle::setResourcePath(previous_);
    for (int filter = 0; filter < MatteManager::kFilterCount; ++filter)
        for (const std::string& name : MatteManager::maskNamesForFilter(filter)) {
            auto mask = MatteManager::loadImageNamed(name);
            ASSERT_TRUE(mask) << name;
            EXPECT_EQ(mask->width, 640) << name;
            EXPECT_EQ(mask->height, 640) << name;
        }
    EXPECT_FALSE(MatteManager::loadImageNamed("none.jpg"));
}
