#include <gtest/gtest.h>

#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"

using namespace pf::gfx;

namespace {

std::shared_ptr<Image> solid(int w, int h, const Color& c, double scale = 1) {
    ImageContext::begin(Size{w / scale, h / scale}, false, scale);
    Context::current()->setFillColor(c);
    Context::current()->fillRect(Rect(0, 0, w, h));
    auto img = ImageContext::currentImage();
    ImageContext::end();
    return img;
}

}  // namespace

TEST(ImageTest, PngRoundTripKeepsPixelsAndJpegDecodes) {
    auto img = solid(6, 4, Color(1, 0, 0, 1));
    auto png = img->pngData();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = Image::imageWithData(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (Size{6, 4}));
    EXPECT_EQ(back->pixelARGB(3, 2), 0xFFFF0000u);

    auto jpeg = img->jpegData(0.9);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    auto j = Image::imageWithData(jpeg);
    ASSERT_TRUE(j);
    EXPECT_GT(int((j->pixelARGB(3, 2) >> 16) & 0xFF), 240);
    EXPECT_LT(img->jpegData(0.1).size(), img->jpegData(1.0).size() + 1);
}

TEST(ImageTest, MalformedDataGivesNoImage) {
    EXPECT_FALSE(Image::imageWithData({}));
    EXPECT_FALSE(Image::imageWithData({0x89, 'P', 'N', 'G', 1, 2, 3}));
    EXPECT_FALSE(Image::imageWithContentsOfFile("/nonexistent/x.png"));
}

TEST(ImageTest, ScaleAndOrientationGiveThePointSize) {
    auto img = solid(40, 20, Color::greenColor(), 2);
    EXPECT_EQ(img->size(), (Size{20, 10}));
    EXPECT_EQ(img->scale(), 2);
    auto turned = Image::imageWithImageScaleOrientation(*img, 1, ImageOrientation::Left);
    EXPECT_EQ(turned->size(), (Size{20, 40}));
    EXPECT_EQ(turned->pixelWidth(), 40);
}

TEST(ImageTest, FileLookupPrefersTheDoubleScaleVariant) {
    const std::string dir = ::testing::TempDir();
    auto big = solid(8, 8, Color::blueColor());
    auto png = big->pngData();
    FILE* f = fopen((dir + "/icon@2x.png").c_str(), "wb");
    fwrite(png.data(), 1, png.size(), f);
    fclose(f);
    auto img = Image::imageWithContentsOfFile(dir + "/icon.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->scale(), 2);
    EXPECT_EQ(img->size(), (Size{4, 4}));
}

TEST(ImageTest, StretchableImageKeepsItsCaps) {
    // 5 × 1: red, red, green, blue, blue; the caps are 2 wide, green stretches.
    auto ctx = BitmapContext::create(nullptr, 5, 1, 8, 0, ColorSpace::DeviceRGB, BitmapInfo::AlphaPremultipliedLast);
    ctx->setFillColor(Color::redColor());
    ctx->fillRect(Rect(0, 0, 2, 1));
    ctx->setFillColor(Color::greenColor());
    ctx->fillRect(Rect(2, 0, 1, 1));
    ctx->setFillColor(Color::blueColor());
    ctx->fillRect(Rect(3, 0, 2, 1));
    auto s = ctx->makeImage()->stretchableImageWithLeftCapWidthTopCapHeight(2, 0);
    ImageContext::begin(Size{20, 1}, false, 1);
    s->drawInRect(Rect(0, 0, 20, 1));
    auto out = ImageContext::currentImage();
    ImageContext::end();
    EXPECT_EQ(out->pixelARGB(1, 0), 0xFFFF0000u);
    EXPECT_EQ(out->pixelARGB(10, 0), 0xFF00FF00u);
    EXPECT_EQ(out->pixelARGB(18, 0), 0xFF0000FFu);
    EXPECT_EQ(out->pixelARGB(19, 0), 0xFF0000FFu);
}

// At a fractional size the pieces of a stretched picture still meet without a pale seam.
TEST(ImageTest, StretchedPiecesMeetWithoutASeamAtFractionalSizes) {
    auto ctx = BitmapContext::create(nullptr, 64, 64, 8, 0, ColorSpace::DeviceRGB, BitmapInfo::AlphaPremultipliedLast);
    ctx->setFillColor(Color::redColor());
    ctx->fillRect(Rect(0, 0, 64, 64));
    auto s = ctx->makeImage()->stretchableImageWithLeftCapWidthTopCapHeight(20, 20);
    for (double w : {97.2, 75.93, 120.0}) {
        ImageContext::begin(Size{130, 90}, false, 2);
        s->drawInRect(Rect(0.3, 0, w, 80.7));
        auto out = ImageContext::currentImage();
        ImageContext::end();
        for (int x = 2; x < int(w * 2) - 2; ++x) ASSERT_EQ(out->pixelARGB(x, 80), 0xFFFF0000u) << w << " at " << x;
        for (int y = 2; y < 158; ++y) ASSERT_EQ(out->pixelARGB(60, y), 0xFFFF0000u) << w << " at " << y;
    }
}
