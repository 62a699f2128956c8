#include "Classes/Common/Extension/ObrImagePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Common/Extension/UIImageUtils.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/TestEnvironment.h"

namespace {

using pf::gfx::BitmapContext;
using pf::gfx::Image;

std::shared_ptr<Image> solidImage(int w, int h, uint32_t argb) {
    auto ctx = BitmapContext::create(nullptr, w, h, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                     pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    ctx->setRGBFillColor(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                         (argb >> 24) / 255.0);
    ctx->fillRect({0, 0, double(w), double(h)});
    return ctx->makeImage();
}

class ObrImagePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::homePath() + "/bundle";
        pf::Bundle::setResourcePath(root_);
    }
    void TearDown() override { pf::Bundle::setResourcePath(""); }

    std::string writePicture(const std::string& relative, int w = 4, int h = 4) {
        std::string path = root_ + "/" + relative;
        pf::Files::createDirectories(path.substr(0, path.rfind('/')));
        EXPECT_TRUE(pf::Files::writeAtomically(path, solidImage(w, h, 0xFF0000FF)->pngData()));
        return path;
    }

    std::string root_;
};

TEST_F(ObrImagePoolTest, KeptPictureIsDecodedOnceAndShared) {
    writePicture("resource/icon/Dial/dial_1_nor.png");
    auto& pool = ObrImagePool::defaultPool();
    auto first = pool.IconImageForNameCache("Dial/dial_1_nor.png", true);
    ASSERT_NE(first, nullptr);
    // Replacing the file shows that the second request does not decode again.
    pf::Files::remove(root_ + "/resource/icon/Dial/dial_1_nor.png");
    EXPECT_EQ(pool.IconImageForNameCache("Dial/dial_1_nor.png", true), first);
    EXPECT_EQ(pool.IconImageForNameCache("Dial/dial_1_nor.png", false), first);
    EXPECT_EQ(&ObrImagePool::defaultPool(), &pool);
}

TEST_F(ObrImagePoolTest, UnkeptAndMissingPicturesLeaveNothingBehind) {
    writePicture("resource/icon/me/red_nor.png");
    auto& pool = ObrImagePool::defaultPool();
    auto a = pool.IconImageForNameCache("me/red_nor.png", false);
    auto b = pool.IconImageForNameCache("me/red_nor.png", false);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.IconImageForNameCache("me/none.png", true), nullptr);
    EXPECT_EQ(pool.loadImageByPathUsePool("", true), nullptr);
    pf::Files::writeAtomically(root_ + "/resource/icon/broken.png", pf::Data{'n', 'o', 't'});
    EXPECT_EQ(pool.IconImageForNameCache("broken.png", true), nullptr);
    EXPECT_EQ(pool.count(), 0u);
}

TEST_F(ObrImagePoolTest, FoldersOfEachKind) {
    writePicture("resource/Face/f000.png");
    writePicture("resource/Avatar/a000.png");
    writePicture("resource/Image/TBStop.png");
    writePicture("resource/Skin/Skin0/bg.png");
    writePicture("resource/Skin/Skin1/bg.png", 8, 8);
    auto& pool = ObrImagePool::defaultPool();
    EXPECT_NE(pool.FaceImageForName("f000.png"), nullptr);
    EXPECT_NE(pool.avatarImageForName("a000.png"), nullptr);
    EXPECT_EQ(pool.count(), 2u);  // faces and avatars are always kept
    EXPECT_NE(pool.syncImageForNameCache("TBStop.png", false), nullptr);
    EXPECT_EQ(pool.SkinImageForNameCache("bg.png", false)->pixelWidth(), 4);
    pool.nextSkin();
    EXPECT_EQ(pool.SkinImageForNameCache("bg.png", false)->pixelWidth(), 8);
    EXPECT_EQ(pool.SDKImageForName("f000.png"), nullptr);
}

TEST_F(ObrImagePoolTest, SkinNumberCyclesBetweenOneAndTwo) {
    auto& pool = ObrImagePool::defaultPool();
    EXPECT_EQ(pool.skin(), 0);
    int seen[4];
    for (int& s : seen) {
        pool.nextSkin();
        s = pool.skin();
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen[3], 2);
}

TEST_F(ObrImagePoolTest, MemoryWarningDropsOnlyIdlePictures) {
    writePicture("resource/icon/shown.png");
    writePicture("resource/icon/idle.png");
    auto& pool = ObrImagePool::defaultPool();
    auto shown = pool.IconImageForNameCache("shown.png", true);
    auto idle = pool.IconImageForNameCache("idle.png", true);
    idle.reset();
    pool.clearUnuseCacheImage();
    EXPECT_EQ(pool.count(), 1u);
    EXPECT_EQ(pool.IconImageForNameCache("shown.png", true), shown);
    auto again = pool.IconImageForNameCache("idle.png", true);
    EXPECT_NE(again, nullptr);  // decoded afresh
}

TEST_F(ObrImagePoolTest, ThumbnailsPastTheBudgetGoLeastRecentFirstAndShownOnesStay) {
    // Square pictures of an eighth of the budget each: eight fit.
    const int side = int(std::sqrt(double(ObrImagePool::kPictureBudgetBytes / 8 / 4)));
    const size_t each = size_t(side) * size_t(side) * 4, fit = ObrImagePool::kPictureBudgetBytes / each;
    std::vector<std::string> paths;
    for (size_t i = 0; i < fit + 8; ++i) paths.push_back(writePicture("thumb/" + std::to_string(i) + ".png", side, side));
    writePicture("resource/icon/big.png", side, side);
    auto& pool = ObrImagePool::defaultPool();
    // Bundle pictures stay out of the budget.
    const auto icon = pool.IconImageForNameCache("big.png", true);
    EXPECT_EQ(pool.budgetedBytes(), 0u);

    // The oldest is on screen; the others fill the budget, then the first idle one is asked for again.
    const auto shown = pool.ImageForName(paths[0]);
    std::vector<std::weak_ptr<Image>> idle;
    for (size_t i = 1; i < fit; ++i) idle.push_back(pool.ImageForName(paths[i]));
    EXPECT_EQ(pool.budgetedBytes(), fit * each);
    ASSERT_EQ(pool.ImageForName(paths[1]), idle[0].lock());
    // One more: the least recently asked-for idle picture goes, not the shown one nor the freshened one.
    const auto extra = pool.ImageForName(paths[fit]);
    EXPECT_TRUE(idle[1].expired());
    EXPECT_FALSE(idle[0].expired());
    EXPECT_EQ(pool.ImageForName(paths[0]), shown);
    EXPECT_EQ(pool.budgetedBytes(), fit * each);
    EXPECT_EQ(pool.count(), fit + 1);  // with the icon

    // Shown pictures take the pool past its budget and are still the ones it hands out.
    std::vector<std::shared_ptr<Image>> onScreen{shown, extra};
    for (size_t i = fit + 1; i < fit + 8; ++i) onScreen.push_back(pool.ImageForName(paths[i]));
    EXPECT_GT(pool.budgetedBytes(), ObrImagePool::kPictureBudgetBytes);
    for (size_t i = 1; i < onScreen.size(); ++i) EXPECT_EQ(pool.ImageForName(paths[fit + i - 1]), onScreen[i]);
    EXPECT_EQ(pool.ImageForName(paths[0]), shown);
    // Once they leave the screen, the next picture brings the pool back within it, and a dropped
    // picture is decoded again when asked for.
    onScreen.clear();
    const auto again = pool.ImageForName(paths[2]);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelWidth(), side);
    EXPECT_LE(pool.budgetedBytes(), ObrImagePool::kPictureBudgetBytes);
    EXPECT_EQ(pool.IconImageForNameCache("big.png", true), icon);
}

TEST_F(ObrImagePoolTest, SizesAreReadWithoutDecoding) {
    const std::string plain = writePicture("thumb/plain.png", 24, 18);
    writePicture("thumb/sharp@2x.png", 24, 18);
    auto& pool = ObrImagePool::defaultPool();
    ASSERT_TRUE(pool.sizeForPath(plain));
    EXPECT_EQ(pool.sizeForPath(plain)->width, 24);
    EXPECT_EQ(pool.sizeForPath(plain)->height, 18);
    // As decoding would see it: "name.png" is read as "name@2x.png" at scale 2.
    const auto sharp = pool.sizeForPath(root_ + "/thumb/sharp.png");
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->height, 9);
    EXPECT_EQ(pool.count(), 0u);
    pf::Files::writeAtomically(root_ + "/thumb/broken.png", pf::Data{'n', 'o', 't'});
    EXPECT_FALSE(pool.sizeForPath(root_ + "/thumb/broken.png"));
    EXPECT_FALSE(pool.sizeForPath(root_ + "/thumb/none.png"));
    EXPECT_FALSE(pool.sizeForPath(""));
    // A kept picture answers from the pool.
    const auto kept = pool.ImageForName(plain);
    pf::Files::remove(plain);
    ASSERT_TRUE(pool.sizeForPath(plain));
    EXPECT_EQ(pool.sizeForPath(plain)->width, 24);
}

TEST(UIImageUtilsTest, ScalesToTheLongerSideAndTurnsUpright) {
    auto photo = solidImage(3264, 2448, 0xFF336699);
    auto up = UIImageUtils::scaleAndRotateImage(*photo, 1024);
    EXPECT_EQ(up->pixelWidth(), 1024);
    EXPECT_EQ(up->pixelHeight(), 768);

    auto right = Image::imageWithImageScaleOrientation(*photo, 1, pf::gfx::ImageOrientation::Right);
    auto turned = UIImageUtils::scaleAndRotateImage(*right, 1024);
    EXPECT_EQ(turned->pixelWidth(), 768);
    EXPECT_EQ(turned->pixelHeight(), 1024);
    EXPECT_EQ(turned->imageOrientation(), pf::gfx::ImageOrientation::Up);
    EXPECT_EQ(turned->pixelARGB(384, 512), 0xFF336699u);  // the turned picture covers the canvas
}

TEST(UIImageUtilsTest, SmallPhotoKeepsItsSizeAndOnlyTurns) {
    // Left half red, right half blue; shown "down" (turned by π) the halves swap.
    auto ctx = BitmapContext::create(nullptr, 20, 10, 8, 0, pf::gfx::ColorSpace::DeviceRGB,
                                     pf::gfx::BitmapInfo::AlphaPremultipliedLast);
    ctx->setRGBFillColor(1, 0, 0, 1);
    ctx->fillRect({0, 0, 10, 10});
    ctx->setRGBFillColor(0, 0, 1, 1);
    ctx->fillRect({10, 0, 10, 10});
    auto stored = ctx->makeImage();
    auto down = Image::imageWithImageScaleOrientation(*stored, 1, pf::gfx::ImageOrientation::Down);
    auto result = UIImageUtils::scaleAndRotateImage(*down, 1024);
    ASSERT_EQ(result->pixelWidth(), 20);
    ASSERT_EQ(result->pixelHeight(), 10);
    EXPECT_EQ(result->pixelARGB(2, 5), down->pixelARGB(2, 5));
    EXPECT_EQ(result->pixelARGB(17, 5), down->pixelARGB(17, 5));
    EXPECT_EQ(result->pixelARGB(2, 5), 0xFF0000FFu);
}

}  // namespace
