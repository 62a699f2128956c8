// The camera and album screens: their source and media types, the picture they hand on, and
// that neither closes itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/UI/UIMessage/PnCameraViewController.h"
#include "Classes/UI/UIMessage/PnPhotoAlbumViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/UI/testing/PlatformScreenTesting.h"
#include "Platform/UI/testing/UITesting.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Renderer.h"
#include "tests/Classes/UI/UIMessage/PhotoFilterFixture.h"
#include "tests/support/PixelCheck.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// Root controller of the fixture, which presents both screens and is the delegate of both, so
// their pictures land in one list in the order they arrive. It only records and never dismisses,
// so a screen that vanished after a pick would have closed itself.
class Owner : public ViewController, public PnCameraViewControllerDelegate, public PnPhotoAlbumViewControllerDelegate {
public:
    void cameraViewControllerDidFinishTakePhoto(PnCameraViewController&,
                                                const std::shared_ptr<const pf::gfx::Image>& photo) override {
        photos.push_back(photo);
    }
    void albumViewControllerDidFinishSelectPhoto(PnPhotoAlbumViewController&,
                                                 const std::shared_ptr<const pf::gfx::Image>& photo) override {
        photos.push_back(photo);
    }
    std::vector<std::shared_ptr<const pf::gfx::Image>> photos;
};

class PnCameraAndAlbumTest : public ::testing::Test {
protected:
    // The same 160 by 120 picture goes into the folder of each source, so a pick works whichever
    // source a screen ends up with. The manual clock keeps time still unless a test advances it.
    void SetUp() override {
        pf::Clock::useManual();
        window = t::makeScreen();
        owner = std::make_shared<Owner>();
        window->setRootViewController(owner);
        t::runUntilIdle();
        for (auto source : {ImagePickerSourceType::PhotoLibrary, ImagePickerSourceType::Camera}) {
            const std::string folder = ImagePickerController::folderForSourceType(source);
            pf::Files::createDirectories(folder);
            pf::Files::writeAtomically(folder + "/a.png", photofilter::samplePhoto(160, 120)->pngData());
        }
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<Owner> owner;
};

}  // namespace

TEST_F(PnCameraAndAlbumTest, TheCameraTakesStillPicturesAndTheAlbumNoFilms) {
    // The availability is set through a static call and belongs to no single picker, so a value
    // outlives the test that set it. Each test that creates a camera screen therefore sets it
    // first.
    ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType::Camera, true);
    auto camera = PnCameraViewController::create();
    EXPECT_EQ(camera->sourceType(), ImagePickerSourceType::Camera);
    EXPECT_EQ(camera->mediaTypes(), std::vector<std::string>{ImagePickerMediaInfo::kMediaTypeImage});
    // The screen is its own picker delegate: it receives the pick itself and passes the picture on
    // through a second delegate, the one the next test sets with setPnDelegate.
    EXPECT_EQ(camera->delegate().get(), static_cast<ImagePickerControllerDelegate*>(camera.get()));

    ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType::Camera, false);
    auto noCamera = PnCameraViewController::create();
    // Without a camera, create() still returns a usable screen, with the photo library as its
    // source.
    EXPECT_EQ(noCamera->sourceType(), ImagePickerSourceType::PhotoLibrary);

    auto album = PnPhotoAlbumViewController::create();
    EXPECT_EQ(album->sourceType(), ImagePickerSourceType::PhotoLibrary);
    // The library offers pictures and films; the album keeps the pictures.
    EXPECT_EQ(ImagePickerController::availableMediaTypesForSourceType(ImagePickerSourceType::PhotoLibrary).size(), 2u);
    EXPECT_EQ(album->mediaTypes(), std::vector<std::string>{ImagePickerMediaInfo::kMediaTypeImage});
}

// Each pass picks once from the camera and once from the album, first with editing off and then
// on. The owner is told of each pick, and the screen must still be presented afterwards.
TEST_F(PnCameraAndAlbumTest, ThePictureGoesToTheDelegateEditedWhenAllowedAndNeitherScreenCloses) {
    ImagePickerController::setSourceTypeAvailable(ImagePickerSourceType::Camera, true);
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "as taken");
        auto camera = PnCameraViewController::create();
        camera->setPnDelegate(owner);
        // Editing is switched before the screen is presented, so the pick already runs under the
        // setting of this pass.
        camera->setAllowsEditing(editing);
        owner->presentModalViewControllerAnimated(camera, false);
        t::runUntilIdle();
        ASSERT_TRUE(t::pickPhoto(*camera));
        t::runUntilIdle();
        // This has to be fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(owner->photos.empty());
        // An edited picture is cut to a square on its shorter side, so 160 by 120 becomes 120 by
        // 120. Unedited it keeps its size.
        EXPECT_EQ(owner->photos.back()->size(), editing ? (pf::gfx::Size{120, 120}) : (pf::gfx::Size{160, 120}));
        EXPECT_EQ(owner->modalViewController(), camera);
        // The test has to close the camera itself, and does so before the owner presents the
        // album.
        t::dismiss(*owner);
        t::runUntilIdle();

        auto album = PnPhotoAlbumViewController::create();
        album->setPnDelegate(owner);
        album->setAllowsEditing(editing);
        owner->presentModalViewControllerAnimated(album, false);
        t::runUntilIdle();
        ASSERT_TRUE(t::pickPhoto(*album));
        t::runUntilIdle();
        // The camera's picture from this pass has the same size, so this line alone cannot tell
        // the two apart. The total of four at the end shows that the album delivered one of its
        // own.
        EXPECT_EQ(owner->photos.back()->size(), editing ? (pf::gfx::Size{120, 120}) : (pf::gfx::Size{160, 120}));
        EXPECT_EQ(owner->modalViewController(), album);
        t::dismiss(*owner);
        t::runUntilIdle();
    }
    // Two passes with two screens give four pictures, so no pick was reported twice or lost.
    EXPECT_EQ(owner->photos.size(), 4u);
}

// The album's bar, titled "照片", is drawn as every screen's bar is.
TEST_F(PnCameraAndAlbumTest, TheAlbumHasTheBarOfEveryScreen) {
    auto album = PnPhotoAlbumViewController::create();
    owner->presentModalViewControllerAnimated(album, false);
    t::runUntilIdle();
    ASSERT_TRUE(t::findViewByText("照片"));
    const std::string path = testsupport::homePath() + "/album.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    // The copy is made only when the variable names a folder, and it replaces the one from an
    // earlier run.
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/album.png", std::filesystem::copy_options::overwrite_existing);
    // Converting to a null view gives the bar's place on the whole screen, which is what the
    // renderer draws. A minimum count is enough, since the title and buttons cover part of the
    // bar's colour.
    auto bar = album->navigationBar();
    EXPECT_GT(testsupport::pixelsNear(*Renderer::renderScreen(), bar->convertRectToView(bar->bounds(), nullptr), 0x328CBE),
              2000);
}
