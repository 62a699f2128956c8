// The software point painter: coverage of a point, the two blend modes, the brush's linear
// filtering, rows read back bottom-up, contents kept between frames, and a context that
// cannot be made.
#include <gtest/gtest.h>

#include <array>

#include "Platform/Graphics/PaintContext.h"
#include "Platform/Graphics/PaintSurface.h"

namespace {

using pf::gfx::PaintBlend;
using pf::gfx::PaintContext;
using pf::gfx::PaintSurface;
using Pixel = std::array<int, 4>;

Pixel at(PaintSurface& s, int x, int y) {
    const uint8_t* p = s.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

struct Painter {
    Painter(int w, int h) {
        surface.resize(w, h);
        context = PaintContext::create();
        context->bindSurface(&surface);
        context->clear(0, 0, 0, 0);
    }
    void point(float x, float y) {
        const float xy[2] = {x, y};
        context->drawPoints(xy, 1);
    }
    PaintSurface surface;
    std::unique_ptr<PaintContext> context;
};

TEST(PaintContextTest, APointCoversTheSquareOfItsSizeAndBlendsOverWhatIsThere) {
    Painter p(10, 10);
    p.context->setPointSize(3);
    p.context->setColor(1, 0, 0, 1);
    p.point(5.5f, 5.5f);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 4 && x <= 6 && y >= 4 && y <= 6;
            EXPECT_EQ(at(p.surface, x, y), (inside ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 0, 0})) << x << "," << y;
        }
    // (ONE, ONE_MINUS_SRC_ALPHA): the source is added to what its alpha leaves of the pixel,
    // in 8-bit steps (alpha 0.5 is 128, leaving 127 of 255).
    p.context->setColor(0, 0, 1, 0.5f);
    p.context->setPointSize(1);
    p.point(5.5f, 5.5f);
    EXPECT_EQ(at(p.surface, 5, 5), (Pixel{127, 0, 255, 255}));
    EXPECT_EQ(at(p.surface, 4, 4), (Pixel{255, 0, 0, 255}));
    // (ZERO, ONE_MINUS_SRC_ALPHA): an opaque brush removes the paint, whatever the colour.
    p.context->setBlend(PaintBlend::Erase);
    p.context->setColor(0, 0, 0, 1);
    p.context->setPointSize(3);
    p.point(5.5f, 5.5f);
    EXPECT_EQ(at(p.surface, 4, 6), (Pixel{0, 0, 0, 0}));
}

TEST(PaintContextTest, TheBrushIsFilteredLinearlyAndModulatesTheColour) {
    // Left column opaque white, right column transparent.
    Painter p(4, 4);
    p.context->setTexture(pf::gfx::PaintTexture(2, 2, {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0}));
    p.context->setPointSize(4);
    p.context->setColor(0, 1, 0, 1);
    p.point(2, 2);
    // Texel centres at s 0.25 and 0.75; the pixels sample at 0.125 ... 0.875.
    const int alpha[4] = {255, 191, 64, 0};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(at(p.surface, x, 1), (Pixel{0, alpha[x], 0, alpha[x]})) << x;
}

TEST(PaintContextTest, RowsReadBackFromTheBottomAndContentsStayUntilCleared) {
    Painter p(4, 3);
    p.context->setColor(1, 1, 1, 1);
    p.point(0.5f, 0.5f);  // bottom-left pixel
    p.surface.resize(4, 3);  // the same size keeps what is drawn
    const auto rows = p.context->readPixels(0, 0, 4, 3);
    ASSERT_EQ(rows.size(), 48u);
    EXPECT_EQ(rows[3], 255);   // first row read is the bottom one
    EXPECT_EQ(rows[47], 0);
    // Outside the surface reads as nothing.
    const auto outside = p.context->readPixels(-1, -1, 2, 2);
    EXPECT_EQ(outside[3], 0);
    EXPECT_EQ(outside[15], 255);
    p.context->clear(0, 0, 0, 0);
    EXPECT_EQ(at(p.surface, 0, 0), (Pixel{0, 0, 0, 0}));
}

TEST(PaintContextTest, PresentTellsTheSurfacesShowerAndACreationCanBeMadeToFail) {
    Painter p(2, 2);
    int presented = 0;
    p.surface.setPresentHandler([&] { ++presented; });
    p.context->present();
    EXPECT_EQ(presented, 1);

    PaintContext::setCreationFailsForTesting(true);
    EXPECT_EQ(PaintContext::create(), nullptr);
    PaintContext::setCreationFailsForTesting(false);
    EXPECT_NE(PaintContext::create(), nullptr);
}

}  // namespace
