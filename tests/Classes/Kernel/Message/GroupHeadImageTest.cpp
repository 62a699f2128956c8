// The composite head image of a group: tile positions, clipping, the default member tile and
// the group's own image.
#include <cstdlib>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpNotify.h"
#include "Classes/Kernel/Message/ComposeGroupHeadImage.h"
#include "Platform/Core/Settings.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/Image.h"
#include "tests/Classes/Kernel/Message/GroupFixture.h"

namespace grouptest {
namespace {

using Images = std::vector<std::shared_ptr<pf::gfx::Image>>;

constexpr uint32_t kBackground = 0xffd5dce2;  // the generated background's colour

// The alpha of the argument is ignored and the fill is opaque. A side of 40 is larger than the
// biggest tile, 38 pixels at scale 2, so the image is shrunk in each layout, which leaves a
// uniform colour as it is.
std::shared_ptr<pf::gfx::Image> solid(uint32_t argb, int side = 40) {
    auto ctx = pf::gfx::BitmapContext::create(nullptr, side, side, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                              pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    ctx->setRGBFillColor(((argb >> 16) & 0xff) / 255.0, ((argb >> 8) & 0xff) / 255.0, (argb & 0xff) / 255.0, 1);
    ctx->fillRect({0, 0, double(side), double(side)});
    return ctx->makeImage();
}

// Nine colours far apart.
uint32_t colour(size_t k) {
    // The index is not checked, so callers keep k below 9, which is also the largest number of
    // tiles.
    static const uint32_t colours[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xffff00ff,
                                       0xff00ffff, 0xff800000, 0xff008000, 0xff000080};
    return colours[k];
}

// All four bytes are compared on their own, alpha included, so a transparent pixel does not pass
// for an opaque one. With the default tolerance 0xd5 against 0xdb differs by 6 and passes, while
// 0xd5 against 0xdc fails.
bool near(uint32_t a, uint32_t b, int tolerance = 6) {
    for (int shift : {0, 8, 16, 24})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
    return true;
}

// The pixel at a point of the y-up layout, read from the top-left origin of the image.
uint32_t at(const pf::gfx::Image& image, double x, double y) {
    // In an 88-pixel image y = 0 is row 87 and y = 1 is row 86. Fractions are cut off, so a point
    // at 12.5 reads pixel 12.
    return image.pixelARGB(int(x), image.pixelHeight() - 1 - int(y));
}

class GroupHeadImageTest : public GroupTest {
protected:
    // Fetches the tile used for members without an image, so that a test can pass it explicitly
    // and compare with a picture where it was filled in.
    static std::shared_ptr<pf::gfx::Image> defaultTile() {
        return ObrImagePool::defaultPool().IconImageForNameCache("Contacts/group_member_default.png", false);
    }
};

TEST_F(GroupHeadImageTest, TilePositionsAtScaleOne) {
    using P = std::vector<pf::gfx::Point>;
    // Two tiles and three gaps fill the side: 2 + 19 + 2 + 19 + 2 = 44, which puts the second tile
    // at 23. A tile alone in its row or column is centred at (44 - 19) / 2 = 12.5.
    const double p0 = 2, p1 = 23, c = 12.5;                  // up to four tiles, side 19
    // Three tiles and four gaps: 3 * 12 + 4 * 2 = 44, with tiles at 2, 16 and 30. A pair takes 12
    // + 2 + 12 = 26, so it starts at (44 - 26) / 2 = 9 and its second tile at 23.
    const double q0 = 2, q1 = 16, q2 = 30, a = 9, b = 23;    // five and more, side 12
    // The y axis points up, so the rows with the larger y come first and are at the top. An
    // incomplete row is the top one: seven tiles are 1 + 3 + 3 and eight are 2 + 3 + 3. Five and
    // six tiles make two rows, centred vertically at 9 and 23.
    const std::vector<std::pair<int, P>> cases = {
        {2, {{p0, c}, {p1, c}}},
        {3, {{c, p1}, {p0, p0}, {p1, p0}}},
        {4, {{p0, p1}, {p1, p1}, {p0, p0}, {p1, p0}}},
        {5, {{a, b}, {b, b}, {q0, a}, {q1, a}, {q2, a}}},
        {6, {{q0, b}, {q1, b}, {q2, b}, {q0, a}, {q1, a}, {q2, a}}},
        {7, {{q1, q2}, {q0, q1}, {q1, q1}, {q2, q1}, {q0, q0}, {q1, q0}, {q2, q0}}},
        {8, {{a, q2}, {b, q2}, {q0, q1}, {q1, q1}, {q2, q1}, {q0, q0}, {q1, q0}, {q2, q0}}},
        {9, {{q0, q2}, {q1, q2}, {q2, q2}, {q0, q1}, {q1, q1}, {q2, q1}, {q0, q0}, {q1, q0}, {q2, q0}}},
    };
    for (const auto& [n, corners] : cases) {
        const GroupHeadLayout layout = groupHeadLayout(n, 44, 2);
        EXPECT_EQ(layout.tileSide, n <= 4 ? 19 : 12) << n;
        ASSERT_EQ(layout.corners.size(), corners.size()) << n;
        for (size_t k = 0; k < corners.size(); ++k) {
            // Exact comparison works because the positions are whole or half numbers, which a
            // double holds without rounding.
            EXPECT_EQ(layout.corners[k].x, corners[k].x) << n << " tile " << k;
            EXPECT_EQ(layout.corners[k].y, corners[k].y) << n << " tile " << k;
        }
    }
    // Layouts exist for 2 to 9 tiles. An empty one is how other counts are told apart.
    EXPECT_TRUE(groupHeadLayout(1, 44, 2).corners.empty());
    EXPECT_TRUE(groupHeadLayout(10, 44, 2).corners.empty());
}

TEST_F(GroupHeadImageTest, EveryTileShowsItsImageInsideRoundedSquaresAtBothScales) {
    Images images;
    // Each image has its own colour, so a tile drawn in the wrong place or order is noticed.
    for (size_t k = 0; k < 9; ++k) images.push_back(solid(colour(k)));
    for (int scale : {1, 2}) {
        pf::Settings::set("DeviceScreenScale", scale);
        const double side = 44.0 * scale;
        for (int n = 2; n <= 9; ++n) {
            const auto image = ComposeGroupHeadImage(images, n);
            ASSERT_TRUE(image) << n;
            ASSERT_EQ(image->pixelWidth(), int(side));
            ASSERT_EQ(image->pixelHeight(), int(side));
            // Side and gap grow together with the scale: 88 and 4 at scale 2, which gives tiles of
            // 38 or 24 pixels. The positions themselves are checked with fixed numbers in the test
            // before this one.
            const GroupHeadLayout layout = groupHeadLayout(n, side, 2.0 * scale);
            for (size_t k = 0; k < layout.corners.size(); ++k) {
                const pf::gfx::Point p = layout.corners[k];
                const double t = layout.tileSide;
                EXPECT_TRUE(near(at(*image, p.x + t / 2, p.y + t / 2), colour(k))) << scale << "x, " << n << " tile " << k;
                // The tile's own corner is rounded off: the background shows there (at scale 1
                // the 2-pixel radius leaves the corner pixel half covered).
                if (scale == 2) {
                    // The topmost row of the tile is p.y + t - 1. In the upper row of four tiles
                    // that is 46 + 38 - 1 = 83, read from image row 4. The wide tolerance allows
                    // for a smoothed edge.
                    EXPECT_TRUE(near(at(*image, p.x, p.y + t - 1), kBackground, 40)) << n << " tile " << k;
                }
            }
            // The square's corner is clipped away; its edge shows the background.
            EXPECT_EQ(at(*image, 0, 0) >> 24, 0u) << n;
            // The middle of the bottom edge lies in the outer gap, where no tile reaches for any
            // count.
            EXPECT_TRUE(near(at(*image, side / 2, 0), kBackground)) << n;
        }
    }
}

TEST_F(GroupHeadImageTest, MissingImagesGetTheDefaultTileAndOtherCountsTheFirstImage) {
    const auto red = solid(0xffff0000), blue = solid(0xff0000ff);
    const auto def = defaultTile();
    ASSERT_TRUE(def);
    // One image is given for three and for nine places. With three, the six surplus entries of the
    // long list are ignored, so the same list serves both counts.
    for (int n : {3, 9})
        EXPECT_EQ(ComposeGroupHeadImage({red}, n)->pngData(), ComposeGroupHeadImage({red, def, def, def, def, def, def, def, def}, n)->pngData()) << n;
    // Outside 2 to 9 nothing is drawn: the very image object passed first comes back, which is why
    // pointers are compared here and PNG bytes above.
    EXPECT_EQ(ComposeGroupHeadImage({red, blue}, 1), red);
    EXPECT_EQ(ComposeGroupHeadImage({blue}, 10), blue);
    // With no images at all there is no first one to fall back to, so the result is null.
    EXPECT_EQ(ComposeGroupHeadImage({}, -1), nullptr);
}

TEST_F(GroupHeadImageTest, FourAndNineTilesAtScaleTwoMatchTheirGoldenImages) {
    pf::Settings::set("DeviceScreenScale", 2);
    Images images;
    for (size_t k = 0; k < 9; ++k) images.push_back(solid(colour(k)));
    // A null entry keeps its place: the default tile takes the second position and the later
    // images do not move up.
    images[1] = nullptr;  // a member without a head image
    for (int n : {4, 9}) {
        const auto image = ComposeGroupHeadImage(images, n);
        const std::string path =
            std::string(BREVIX_SOURCE_DIR) + "/tests/Classes/Kernel/Message/golden/group_head_" + std::to_string(n) + ".png";
        const auto golden = pf::gfx::Image::imageWithContentsOfFile(path);
        ASSERT_TRUE(golden) << path;
        ASSERT_EQ(golden->pixelWidth(), 88);
        // A few pixels that say what the picture is: first tile, the default tile, the last tile, the gap.
        const GroupHeadLayout layout = groupHeadLayout(n, 88, 4);
        const double t = layout.tileSide / 2;
        const pf::gfx::Point first = layout.corners[0], second = layout.corners[1], last = layout.corners.back();
        EXPECT_TRUE(near(at(*image, first.x + t, first.y + t), colour(0)));
        // The tolerance is widened to 60 to make this check stricter: the default tile has to
        // differ clearly from the colour that would stand here.
        EXPECT_FALSE(near(at(*image, second.x + 2, second.y + 2), colour(1), 60));
        EXPECT_TRUE(near(at(*image, last.x + t, last.y + t), colour(layout.corners.size() - 1)));
        EXPECT_TRUE(near(at(*image, 44, 1), kBackground));
        // The tolerance of 24 absorbs small differences in smoothing. The assertion stops at the
        // first pixel that differs instead of reporting up to 88 * 88 = 7744 of them.
        for (int y = 0; y < 88; ++y)
            for (int x = 0; x < 88; ++x)
                ASSERT_TRUE(near(image->pixelARGB(x, y), golden->pixelARGB(x, y), 24)) << n << " at " << x << "," << y;
    }
}

TEST_F(GroupHeadImageTest, AGroupOfFourWithOneHeadImageShowsItFirstAndTheDefaultInTheOthers) {
    pf::Settings::set("DeviceScreenScale", 2);
    // This number is third in the group below, yet its image is expected in the first tile:
    // members with a head image come before those without.
    contacts->heads["13700137000"] = solid(0xffff0000);
    contacts->heads[kOwn] = solid(0xff00ff00);  // the user's own never shows
    PLENNGrp::GrpNotify n;
    n.notifyType = 1;
    n.group = groupInfo(40, "四人", 0, {kOwn, "13900139000", "13700137000", "13600136000"});
    push(9, bareBytes(n));
    const auto image = manager().GetGroupHeaderImage("40");
    ASSERT_TRUE(image);
    // Four members without the user leave three tiles, one with an image and two with the default.
    EXPECT_EQ(image->pngData(), ComposeGroupHeadImage({contacts->heads["13700137000"], defaultTile(), defaultTile()}, 3)->pngData());
    const GroupHeadLayout layout = groupHeadLayout(3, 88, 4);
    const double t = layout.tileSide / 2;
    EXPECT_TRUE(near(at(*image, layout.corners[0].x + t, layout.corners[0].y + t), 0xffff0000));
    // Both default tiles are read at the same offset from their corners, so equal pixels mean the
    // same picture in both.
    EXPECT_EQ(at(*image, layout.corners[1].x + 3, layout.corners[1].y + 3),
              at(*image, layout.corners[2].x + 3, layout.corners[2].y + 3));
}

}  // namespace
}  // namespace grouptest
