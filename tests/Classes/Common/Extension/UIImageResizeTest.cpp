// A picture at a new size covers it, centred, with the overflow cut.
#include "Classes/Common/Extension/UIImageResize.h"

#include <gtest/gtest.h>

#include "Platform/Graphics/BitmapContext.h"

namespace {

// Four stripes of equal width along the longer side: red, green, blue, white.
std::shared_ptr<pf::gfx::Image> stripes(int w, int h) {
    auto bitmap = pf::gfx::BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                                 pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    const pf::gfx::Color colours[] = {pf::gfx::Color::redColor(), pf::gfx::Color::greenColor(),
                                      pf::gfx::Color::blueColor(), pf::gfx::Color::whiteColor()};
    for (int i = 0; i < 4; ++i) {
        bitmap->setFillColor(colours[i]);
        if (w >= h)
            bitmap->fillRect({w / 4.0 * i, 0, w / 4.0, double(h)});
        else  // the bitmap's origin is at the bottom: stripe 0 on top
            bitmap->fillRect({0, h - h / 4.0 * (i + 1), double(w), h / 4.0});
    }
    return bitmap->makeImage();
}

uint32_t rgb(const pf::gfx::Image& image, int x, int y) { return image.pixelARGB(x, y) & 0xffffff; }

TEST(UIImageResize, CoversTheTargetCentredAndCutsTheOverflow) {
    EXPECT_EQ(UIImageResize::drawnRect({200, 100}, {100, 100}), (pf::gfx::Rect{-50, 0, 200, 100}));
    EXPECT_EQ(UIImageResize::drawnRect({100, 200}, {100, 100}), (pf::gfx::Rect{0, -50, 100, 200}));
    EXPECT_EQ(UIImageResize::drawnRect({300, 150}, {100, 50}), (pf::gfx::Rect{0, 0, 100, 50}));

    // The middle half of a wide picture fills the square: its green and blue stripes.
    auto wide = UIImageResize::imageOnNewSize(*stripes(200, 100), {100, 100});
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixelWidth(), 100);
    EXPECT_EQ(wide->pixelHeight(), 100);
    EXPECT_EQ(rgb(*wide, 10, 50), 0x00ff00u);
    EXPECT_EQ(rgb(*wide, 90, 50), 0x0000ffu);

    auto tall = UIImageResize::imageOnNewSize(*stripes(100, 200), {100, 100});
    ASSERT_TRUE(tall);
    EXPECT_EQ(rgb(*tall, 50, 10), 0x00ff00u);
    EXPECT_EQ(rgb(*tall, 50, 90), 0x0000ffu);

    // Same aspect: every stripe stays, scaled.
    auto same = UIImageResize::imageOnNewSize(*stripes(300, 150), {100, 50});
    ASSERT_TRUE(same);
    EXPECT_EQ(rgb(*same, 5, 25), 0xff0000u);
    EXPECT_EQ(rgb(*same, 95, 25), 0xffffffu);

    EXPECT_FALSE(UIImageResize::imageOnNewSize(*stripes(10, 10), {0, 0}));
}

}  // namespace
