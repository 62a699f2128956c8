// A picture's stored pixels read out in the bitmap layouts, and parts of a bitmap shrunk by
// area averaging.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Image.h"

using namespace pf::gfx;

namespace {

constexpr uint32_t kFirstLittle = BitmapInfo::ByteOrder32Little | BitmapInfo::AlphaPremultipliedFirst;

// A picture of w x h premultiplied pixels, bytes blue, green, red, alpha; pixel (x, y) is f(x, y).
template <class F>
std::shared_ptr<Image> picture(int w, int h, F f) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = f(x, y);
            bytes.insert(bytes.end(), {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)});
        }
    return Image::imageWithBitmapBytes(bytes, w, h, 32, w * 4, kFirstLittle);
}

// What drawing the stored bitmap unchanged into a bitmap of the layout leaves.
std::vector<uint8_t> drawn(const Image& image, uint32_t layout) {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4, 0);
    auto ctx = BitmapContext::create(out.data(), w, h, 8, w * 4, ColorSpace::DeviceRGB, layout);
    ctx->setBlendMode(BlendMode::Copy);
    ctx->drawImage({0, 0, double(w), double(h)}, image);
    return out;
}

uint32_t shown(const Image& image, int x, int y) { return image.pixelARGB(x, y); }

}  // namespace

TEST(ImagePixelsTest, BitmapBytesAreWhatDrawingIntoTheLayoutLeaves) {
    // Opaque, and with partly transparent (premultiplied) pixels.
    const auto opaque = picture(5, 3, [](int x, int y) { return 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 70) << 8 | 9u; });
    const auto seeThrough = picture(5, 3, [](int x, int y) {
        const uint32_t a = uint32_t(50 * x + 30);
        return a << 24 | (a * uint32_t(y + 1) / 4) << 16 | (a / 2) << 8 | uint32_t(x);
    });
    for (const uint32_t order : {0u, uint32_t(BitmapInfo::ByteOrder32Little), uint32_t(BitmapInfo::ByteOrder32Big)})
        for (const uint32_t alpha : {uint32_t(BitmapInfo::AlphaPremultipliedFirst), uint32_t(BitmapInfo::AlphaPremultipliedLast),
                                     uint32_t(BitmapInfo::AlphaNoneSkipFirst), uint32_t(BitmapInfo::AlphaNoneSkipLast)})
            for (const auto& image : {opaque, seeThrough}) {
                SCOPED_TRACE("layout " + std::to_string(order | alpha));
                EXPECT_EQ(image->bitmapBytes(order | alpha), drawn(*image, order | alpha));
            }
    // Alpha only, grey or a 16-bit order: not a 32-bit RGB layout.
    EXPECT_TRUE(opaque->bitmapBytes(BitmapInfo::AlphaOnly).empty());
    EXPECT_TRUE(opaque->bitmapBytes(BitmapInfo::ByteOrder16Little | BitmapInfo::AlphaPremultipliedFirst).empty());
    // The filters' own layout gives the stored bytes as they are.
    EXPECT_EQ(opaque->bitmapBytes(kFirstLittle)[0], 9);
    EXPECT_EQ(opaque->bitmapBytes(kFirstLittle)[3], 0xFF);
}

TEST(ImagePixelsTest, AreaAverageWeighsWhatEachNewPixelCovers) {
    // Columns of 0 and 200 red, rows alike in green: halving averages 2 x 2 blocks.
    const auto stripes = picture(4, 4, [](int x, int y) { return 0xFF000000u | uint32_t(x % 2 * 200) << 16 | uint32_t(y % 2 * 100) << 8; });
    auto half = Image::imageWithAreaAverage(*stripes, {0, 0, 4, 4}, 2, 2, ImageOrientation::Up);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->pixelWidth(), 2);
    EXPECT_EQ(half->bitmapInfo(), kFirstLittle);
    EXPECT_EQ(half->scale(), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(shown(*half, x, y), 0xFF643200u) << x << " " << y;

    // Three pixels into two: each new one takes one and a half old ones, 2/3 and 1/3.
    const auto ramp = picture(3, 1, [](int x, int) { return 0xFF000000u | uint32_t(x * 90); });  // blue 0, 90, 180
    auto two = Image::imageWithAreaAverage(*ramp, {0, 0, 3, 1}, 2, 1, ImageOrientation::Up);
    ASSERT_TRUE(two);
    EXPECT_EQ(shown(*two, 0, 0) & 0xFF, 30u);   // (2 x 0 + 90) / 3
    EXPECT_EQ(shown(*two, 1, 0) & 0xFF, 150u);  // (90 + 2 x 180) / 3

    // Premultiplied: a clear pixel beside an opaque white one gives half-transparent white.
    const auto edge = picture(2, 1, [](int x, int) { return x ? 0xFFFFFFFFu : 0u; });
    auto one = Image::imageWithAreaAverage(*edge, {0, 0, 2, 1}, 1, 1, ImageOrientation::Up);
    ASSERT_TRUE(one);
    EXPECT_EQ(shown(*one, 0, 0) >> 24, 128u);
    EXPECT_EQ(shown(*one, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ImagePixelsTest, AreaAverageCutsTheRectangleAndTurnsItUpright) {
    // Quadrants red, green (top) and blue, white (bottom) inside a black frame of 2 pixels.
    const auto framed = picture(12, 12, [](int x, int y) -> uint32_t {
        if (x < 2 || y < 2 || x >= 10 || y >= 10) return 0xFF000000u;
        return y < 6 ? (x < 6 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 6 ? 0xFF0000FFu : 0xFFFFFFFFu);
    });
    auto up = Image::imageWithAreaAverage(*framed, {2, 2, 8, 8}, 4, 4, ImageOrientation::Up);
    ASSERT_TRUE(up);
    EXPECT_EQ(shown(*up, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(shown(*up, 3, 0), 0xFF00FF00u);
    EXPECT_EQ(shown(*up, 0, 3), 0xFF0000FFu);
    EXPECT_EQ(shown(*up, 3, 3), 0xFFFFFFFFu);
    // Turned as a picture of that orientation shows it.
    for (const auto o : {ImageOrientation::Right, ImageOrientation::Left, ImageOrientation::DownMirrored}) {
        auto turned = Image::imageWithAreaAverage(*framed, {2, 2, 8, 8}, 4, 4, o);
        ASSERT_TRUE(turned);
        EXPECT_EQ(turned->imageOrientation(), ImageOrientation::Up);
        const auto reference = Image::imageWithImageScaleOrientation(*up, 1, o);
        for (const auto& [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}})
            EXPECT_EQ(shown(*turned, x, y), shown(*reference, x, y)) << int(o) << " " << x << " " << y;
    }
    // A rectangle wider than tall in a quarter turn shrinks along the stored axes.
    auto wide = Image::imageWithAreaAverage(*framed, {0, 0, 12, 6}, 3, 6, ImageOrientation::Right);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixelWidth(), 3);
    EXPECT_EQ(wide->pixelHeight(), 6);
}

TEST(ImagePixelsTest, AreaAverageLeavesEnlargingAndOutsideRectanglesToDrawing) {
    const auto small = picture(4, 4, [](int, int) { return 0xFF808080u; });
    EXPECT_FALSE(Image::imageWithAreaAverage(*small, {0, 0, 4, 4}, 5, 4, ImageOrientation::Up));
    EXPECT_TRUE(Image::imageWithAreaAverage(*small, {0, 0, 4, 2}, 2, 4, ImageOrientation::Right));  // 4 x 2 as stored
    EXPECT_FALSE(Image::imageWithAreaAverage(*small, {1, 0, 4, 4}, 2, 2, ImageOrientation::Up));
    EXPECT_FALSE(Image::imageWithAreaAverage(*small, {0, 0, 0, 4}, 1, 1, ImageOrientation::Up));
    EXPECT_FALSE(Image::imageWithAreaAverage(*small, {0, 0, 4, 4}, 0, 2, ImageOrientation::Up));
    // The same size is a copy.
    auto same = Image::imageWithAreaAverage(*small, {0, 0, 4, 4}, 4, 4, ImageOrientation::Up);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->bitmapBytes(kFirstLittle), small->bitmapBytes(kFirstLittle));
}
