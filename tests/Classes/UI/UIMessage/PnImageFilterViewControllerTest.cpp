// The filter screen over the bundled masks: the strip, taps that run filters on their own
// threads, the cache, "使用" and "返回", the statistics event, and a screen that goes while a
// filter still runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Classes/Common/Extension/UIImageScale.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Classes/UI/UIMessage/MatteManager.h"
#include "Classes/UI/UIMessage/PnFilterButton.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/UIMessage/PhotoFilterFixture.h"

using namespace pf::ui;
namespace t = pf::ui::testing;

namespace {

// Takes the place of the report manager and keeps each event's type and interval in order. The
// first argument is ignored, so tests can check that an event was sent but not what data went with
// it.
class Counts : public ZrReportManager {
public:
    void addDataToReportManagerWithDataTypeTimeInterval(const pf::Value&, const std::string& type,
                                                        double interval) override {
        events.emplace_back(type, interval);
    }
    std::vector<std::pair<std::string, double>> events;
};

// Counts the results that come back.
class CountingFilterScreen : public PnImageFilterViewController {
public:
    // Every call is counted, including one without a result, so a test can also wait for a run
    // that failed. The base class then does the real work on the preview and the cache.
    void processImageDone(const std::optional<FilterResult>& result) override {
        ++done;
        PnImageFilterViewController::processImageDone(result);
    }
    int done = 0;
};

// Keeps the pictures handed over by "使用" and closes the filter screen from inside the callback,
// without animation. A test can thus expect the modal screen to be gone as soon as the tap has
// been handled.
class Presenter : public ViewController, public PnImageFilterViewControllerDelegate {
public:
    void imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController& screen,
                                                        const std::shared_ptr<const pf::gfx::Image>& photo) override {
        chosen.push_back(photo);
        screen.dismissModalViewControllerAnimated(false);
    }
    std::vector<std::shared_ptr<const pf::gfx::Image>> chosen;
};

// Puts a presenter at the root and opens the filter screen over it. Helpers reach the strip by
// button tag and the bar by title, so the tests drive the screen by taps as a user would.
class PnImageFilterViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        // The recorder is installed before any filter screen exists, so that no event can go to
        // another manager.
        pf::Singletons::install<ZrReportManager>(counts);
        window = t::makeScreen();
        presenter = std::make_shared<Presenter>();
        window->setRootViewController(presenter);
        t::runUntilIdle();
    }
    void TearDown() override {
        screen.reset();
        window.reset();
    }

    // The delegate and the photo are set before presenting, so the screen has both when its view
    // is built. The navigation controller around it supplies the bar that tapBar searches.
    void open(std::shared_ptr<const pf::gfx::Image> photo = photofilter::samplePhoto(1600, 1200)) {
        screen = std::make_shared<CountingFilterScreen>();
        screen->setPnDelegate(presenter);
        screen->setOrimage(std::move(photo));
        presenter->presentModalViewControllerAnimated(NvNavigationController::withRootViewController(screen), false);
        t::runUntilIdle();
    }
    // The strip may hold other subviews, so each one is cast and skipped if it is no filter
    // button. Returns null when no button has the tag.
    std::shared_ptr<PnFilterButton> button(int tag) const {
        for (const auto& v : screen->filterScrollView()->subviews())
            if (auto b = std::dynamic_pointer_cast<PnFilterButton>(v); b && b->tag() == tag) return b;
        return nullptr;
    }
    // Scrolls the strip so the button shows, then taps it.
    void tapFilter(int tag) {
        auto b = button(tag);
        ASSERT_TRUE(b);
        // The strip shows 320 points of a 967 wide content, so the offset is kept between 0 and
        // 647. Button 2 starts at 158 and scrolls to 148; button 9 starts at 676, would need 666
        // and gets 647, which still shows it.
        const double x = std::max(0.0, std::min(b->frame().minX() - 10, 967.0 - 320));
        screen->filterScrollView()->setContentOffset({x, 0});
        // The scroll has to settle first, because the tap goes to where the button is then.
        t::runUntilIdle();
        t::tap(*b);
    }
    // Runs the main loop until the screen has received that many results, and gives false if the
    // limit passes first. The count is a total since the screen was opened, so waiting for a
    // second run means asking for 2.
    bool waitForResults(int count) {
        return pf::RunLoop::main().runUntil([&] { return screen->done >= count; }, 60.0);
    }
    // Searches only inside the bar, so the same text elsewhere on the screen is not tapped. A
    // missing navigation controller, bar or item gives false, which the callers turn into a test
    // failure.
    bool tapBar(const std::string& title) {
        auto bar = screen->navigationController() ? screen->navigationController()->navigationBar() : nullptr;
        auto item = bar ? t::findViewByText(title, bar.get()) : nullptr;
        if (!item) return false;
        t::tap(*item);
        t::runUntilIdle();
        return true;
    }
    size_t filterUses() const {
        // Type and interval must both match, so an event sent with a different interval is not
        // counted and shows up as a wrong total.
        return size_t(std::count_if(counts->events.begin(), counts->events.end(), [](const auto& e) {
            return e.first == "EMID_PhoneBook_Use_ImageFilter" && e.second == 86400;
        }));
    }

    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
    std::shared_ptr<Window> window;
    std::shared_ptr<Presenter> presenter;
    // A strong reference that keeps the screen alive after it is dismissed. A test about the
    // screen's end has to reset it.
    std::shared_ptr<CountingFilterScreen> screen;
};

}  // namespace

TEST_F(PnImageFilterViewControllerTest, StripOfThirteenButtonsAndUseBeforeAnyTapGivesThePhotoUncut) {
    auto photo = photofilter::samplePhoto(1600, 1200);
    open(photo);
    EXPECT_EQ(screen->title(), "滤镜");
    ASSERT_TRUE(screen->image());
    // The filters work on a 640 by 640 square cut from the photo, while the preview holds the
    // original photo object until a filter result arrives.
    EXPECT_EQ(screen->image()->pixelWidth(), 640);
    EXPECT_EQ(screen->image()->pixelHeight(), 640);
    EXPECT_EQ(screen->imageView()->image(), photo);
    EXPECT_EQ(screen->imageView()->frame(), (pf::gfx::Rect{0, 0, 320, 320}));
    EXPECT_EQ(screen->filterScrollView()->frame(), (pf::gfx::Rect{0, 320, 320, 116}));
    // The last button starts at 10 + 74 × 12 = 898 and is 59 wide, so it ends at 957; a margin of
    // 10 as on the left gives 967.
    EXPECT_EQ(screen->filterScrollView()->contentSize(), (pf::gfx::Size{967, 95}));
    const char* titles[] = {"原图", "LOMO", "玻璃镜", "黑白照", "红河谷", "黄昏", "老照片",
                            "挪威森林", "日光海岸", "素描", "铜版画", "海报", "圆珠笔绘"};
    for (int i = 0; i < PnFilterButton::kButtonCount; ++i) {
        auto b = button(i);
        ASSERT_TRUE(b) << i;
        // A step of 74 is the button's width of 59 and a gap of 15.
        EXPECT_EQ(b->frame(), (pf::gfx::Rect{10 + 74.0 * i, 13, 59, 75})) << i;
        EXPECT_EQ(b->type(), i);
        EXPECT_EQ(b->selectedX(), i == 0) << i;
        EXPECT_EQ(PnFilterButton::titleForType(i), titles[i]);
        EXPECT_TRUE(b->thumbImageView()->image()) << i;
        EXPECT_EQ(b->thumbImageView()->frame(), (pf::gfx::Rect{5, 5, 48, 48}));
        // The selected button also shows by its background, which grows from 54 to 59 points and
        // moves to the corner.
        EXPECT_EQ(b->backgroundView()->frame(), i == 0 ? (pf::gfx::Rect{0, 0, 59, 59}) : (pf::gfx::Rect{2, 2, 54, 54}));
    }
    ASSERT_TRUE(tapBar("使用"));
    ASSERT_EQ(presenter->chosen.size(), 1u);
    // The same object comes back, so the user gets the full 1600 by 1200 photo and not the 640
    // square.
    EXPECT_EQ(presenter->chosen[0], photo);
    EXPECT_EQ(filterUses(), 0u);
    EXPECT_FALSE(presenter->modalViewController());
}

TEST_F(PnImageFilterViewControllerTest, AFilterRunsOnceIsCachedByTagAndCountsWhenUsed) {
    auto photo = photofilter::samplePhoto(1600, 1200);
    open(photo);
    tapFilter(1);
    // The flag and the selection change with the tap itself, before any result has come.
    EXPECT_TRUE(screen->bUseFilter());
    EXPECT_TRUE(button(1)->selectedX());
    EXPECT_FALSE(button(0)->selectedX());
    ASSERT_TRUE(waitForResults(1));
    // The count is checked first because at() throws when the tag is missing.
    ASSERT_EQ(screen->cache().count(1), 1u);
    auto lomo = screen->cache().at(1);
    EXPECT_EQ(screen->imageView()->image(), lomo);
    EXPECT_EQ(lomo->pixelWidth(), 640);

    // "原图" shows the photo again; the cached filter comes back without a new run.
    tapFilter(0);
    // Button 0 needs no run and no wait: the photo is back as soon as the tap returns.
    EXPECT_EQ(screen->imageView()->image(), photo);
    EXPECT_FALSE(screen->bUseFilter());
    tapFilter(1);
    // The same object appears at once, without waiting, so it came from the cache.
    EXPECT_EQ(screen->imageView()->image(), lomo);
    // Time passes and the loop empties, so a second run started by mistake would have a chance to
    // raise the count.
    t::advance(0.5);
    t::runUntilIdle();
    EXPECT_EQ(screen->done, 1);

    ASSERT_TRUE(tapBar("使用"));
    ASSERT_EQ(presenter->chosen.size(), 1u);
    EXPECT_EQ(presenter->chosen[0], lomo);
    // The event belongs to "使用" and not to the taps: three taps on the strip give one event.
    EXPECT_EQ(filterUses(), 1u);
}

TEST_F(PnImageFilterViewControllerTest, UseBeforeTheResultGivesThePreviewAndStillCounts) {
    auto photo = photofilter::samplePhoto(800, 600);
    open(photo);
    tapFilter(9);
    // There is no wait between the tap and "使用", so the preview still holds the photo. The use is
    // counted all the same, because the flag was set by the tap.
    ASSERT_TRUE(tapBar("使用"));
    ASSERT_EQ(presenter->chosen.size(), 1u);
    EXPECT_EQ(presenter->chosen[0], photo);
    EXPECT_EQ(filterUses(), 1u);
}

// Only a cached result spares a run. The second tap comes before the main loop has delivered the
// first result, so it finds nothing under tag 3 and starts another run.
TEST_F(PnImageFilterViewControllerTest, TheSameFilterTwiceBeforeItsResultRunsTwiceUnderOneTag) {
    open();
    tapFilter(3);
    tapFilter(3);
    ASSERT_TRUE(waitForResults(2));
    EXPECT_EQ(screen->cache().size(), 1u);
    EXPECT_EQ(screen->cache().count(3), 1u);
    // Two runs reported under one key, and the picture shown must be the very object that the
    // cache holds, or a later tap would change the preview.
    EXPECT_EQ(screen->imageView()->image(), screen->cache().at(3));
}

TEST_F(PnImageFilterViewControllerTest, ThePreviewShowsTheLastResultAndTheCacheKeepsEvery) {
    open();
    auto a = photofilter::samplePhoto(640, 640), b = photofilter::samplePhoto(640, 640);
    // The results are handed in directly, without threads, so their order is fixed. Tag 4 comes
    // first and tag 2 second, which shows that the preview follows arrival and not the tag.
    screen->processImageDone(PnImageFilterViewController::FilterResult{a, 4});
    screen->processImageDone(PnImageFilterViewController::FilterResult{b, 2});
    EXPECT_EQ(screen->imageView()->image(), b);
    EXPECT_EQ(screen->cache().size(), 2u);
    // Nothing, or no picture, changes nothing.
    screen->processImageDone(std::nullopt);
    screen->processImageDone(PnImageFilterViewController::FilterResult{nullptr, 5});
    EXPECT_EQ(screen->imageView()->image(), b);
    EXPECT_EQ(screen->cache().size(), 2u);
    // Unloading the view gives up the cached pictures, so a filter tapped after that has to run
    // again.
    screen->viewDidUnload();
    EXPECT_TRUE(screen->cache().empty());
}

TEST_F(PnImageFilterViewControllerTest, ARefusedRunCachesNothingSoTheNextTapRunsAgain) {
    // A bundle without masks: every filter run fails.
    const std::string previous = pf::Bundle::resourcePath(), bare = testsupport::homePath() + "/bare-bundle";
    // The bare bundle gets the two property lists and nothing else, so the screen can still open
    // but the filters do not find their masks.
    pf::Files::createDirectories(bare);
    for (const char* file : {"/Info.plist", "/Settings.plist"})
        pf::Files::writeAtomically(bare + file, pf::Files::read(previous + file).value_or(pf::Data{}));
    pf::Bundle::setResourcePath(bare);
    auto photo = photofilter::samplePhoto(800, 600);
    open(photo);
    tapFilter(2);
    // A failed run reports back too, so the wait ends. The preview keeps the photo and nothing is
    // cached.
    ASSERT_TRUE(waitForResults(1));
    EXPECT_TRUE(screen->cache().empty());
    EXPECT_EQ(screen->imageView()->image(), photo);
    tapFilter(2);
    // The count reaches 2 only if the second tap started a new run, so the failure was not
    // remembered under the tag.
    ASSERT_TRUE(waitForResults(2));
    EXPECT_TRUE(screen->cache().empty());
    // The resource path is shared by the whole process, so later tests need the old one back.
    pf::Bundle::setResourcePath(previous);
}

TEST_F(PnImageFilterViewControllerTest, BackTellsNobody) {
    open();
    // A filter has been chosen, so a use would count now; going back must still send no event and
    // no picture.
    tapFilter(1);
    ASSERT_TRUE(tapBar("返回"));
    // The clock is manual, so an animated closing ends only when the test moves the time on.
    t::advance(1);
    t::runUntilIdle();
    EXPECT_FALSE(presenter->modalViewController());
    EXPECT_TRUE(presenter->chosen.empty());
    EXPECT_EQ(filterUses(), 0u);
}

// The filter thread works on its own reference to the square. Both weak pointers must be empty at
// the end, which can only be so if the thread has finished and let go as well.
TEST_F(PnImageFilterViewControllerTest, AScreenThatGoesWaitsForItsFiltersAndDropsTheirResults) {
    open();
    tapFilter(9);  // the sketch: the slowest run
    // Weak pointers watch the square and the screen without keeping either alive.
    std::weak_ptr<const pf::gfx::Image> square = screen->image();
    std::weak_ptr<CountingFilterScreen> gone = screen;
    t::dismiss(*presenter);
    t::runUntilIdle();
    // The dismissal released the presenter's hold on the screen; this drops the one the fixture
    // still has.
    screen.reset();
    // Every strong reference is gone, so the screen went, and its thread with it: the thread's
    // copy of the square is released too.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(square.expired());
    // The result it posted finds no screen.
    t::runUntilIdle();
}

// The square cut from the photo goes to the filters directly. The test draws it again at the same
// size in the filter layout and checks that both ways end in the same bytes.
TEST_F(PnImageFilterViewControllerTest, TheCutSquareIsFilteredAsItIsAndGivesWhatItsRedrawGives) {
    const auto square = UIImageScale::cropAndResizeImage(*photofilter::samplePhoto(1600, 1200));
    ASSERT_TRUE(square);
    auto asIs = PnImageFilterViewController::processImageInBackgroundThread(square, 0);
    ASSERT_TRUE(asIs);
    // Tag 0 is the original, so the very same object comes back and no matte is applied.
    EXPECT_EQ(asIs->image, square);
    const auto redrawn = UIImageScale::resizedImageInterpolationQualityBitmapInfo(
        *square, {640, 640}, pf::gfx::InterpolationQuality::Default, photofilter::kFilterLayout);
    ASSERT_TRUE(redrawn);
    for (int tag : {1, 6, 9}) {
        auto tapped = PnImageFilterViewController::processImageInBackgroundThread(square, tag);
        // Mattes are numbered from 0 and buttons from 0 for the original, so button tag 1 uses
        // matte 0 and tag 9 uses matte 8.
        auto drawn = MatteManager::processImageWithMatte(*redrawn, tag - 1);
        ASSERT_TRUE(tapped && tapped->image && drawn) << tag;
        // The two pictures are separate objects, so their bytes are compared and not the pointers.
        EXPECT_TRUE(photofilter::bytesOf(*tapped->image) == photofilter::bytesOf(*drawn)) << tag;
    }
}

TEST_F(PnImageFilterViewControllerTest, ScreenshotOfTheStripAndAFilteredPreview) {
    open();
    tapFilter(2);
    ASSERT_TRUE(waitForResults(1));
    // Tapping button 2 left the strip scrolled to 148. The pixel positions below count from an
    // unscrolled strip.
    screen->filterScrollView()->setContentOffset({0, 0});
    t::runUntilIdle();
    const std::string path = testsupport::homePath() + "/filter-screen.png";
    ASSERT_TRUE(t::saveScreenshot(path));
    if (const char* dir = std::getenv("BREVIX_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/filter-screen.png",
                                   std::filesystem::copy_options::overwrite_existing);
    auto shot = pf::gfx::Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->pixelWidth(), 640);
    // The preview (below the status and navigation bars) shows the filtered square, not the photo.
    const auto filtered = screen->cache().at(2);
    // The screenshot has two pixels per point. The preview starts at 64 and is 320 high, so its
    // middle is at 2 × (64 + 160) = 448. The 640 square fills it pixel for pixel, so its own
    // middle is at 320.
    const uint32_t inPreview = shot->pixelARGB(320, 2 * (64 + 160)), inFilter = filtered->pixelARGB(320, 320);
    // Blue, green and red are compared one by one with a small tolerance for drawing; alpha is
    // left out.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((inPreview >> shift) & 0xff), int((inFilter >> shift) & 0xff), 12);
    // The selected frame of "玻璃镜" is drawn in yellow around its thumbnail.
    bool yellow = false;
    // Button 2 spans 158 to 217 points, which is 316 to 434 in pixels. One yellow pixel is enough
    // and ends the search.
    for (int x = 2 * (10 + 74 * 2); x < 2 * (10 + 74 * 2 + 59) && !yellow; ++x) {
        // The strip starts at 64 + 320 and the button 13 below, at 397 points. Two pixels further
        // down is row 796, inside the top edge of the frame.
        const uint32_t p = shot->pixelARGB(x, 2 * (64 + 320 + 13) + 2);
        yellow = ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) > 150 && (p & 0xff) < 100;
    }
    EXPECT_TRUE(yellow);
}

// LOMO, whose masks darken the edges most, shows the same part of the photo as the cut square
// does: the grid lines of the photo stay where they are, out to the edges.
TEST_F(PnImageFilterViewControllerTest, LomoShowsTheSameRegionAsTheCutSquare) {
    photofilter::Bytes b(size_t(1600) * 1200 * 4);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x) {
            uint8_t* p = b.data() + (size_t(y) * 1600 + size_t(x)) * 4;
            const bool line = (x - 200) % 100 < 8 || y % 100 < 8;
            p[0] = p[1] = p[2] = line ? 240 : 120;
            p[3] = 255;
        }
    open(photofilter::picture(b, 1600, 1200));
    tapFilter(1);
    ASSERT_TRUE(waitForResults(1));
    // Along a row between lines, a line pixel is brighter than the cell pixel beside it.
    const auto lines = [](const pf::gfx::Image& image) {
        std::vector<int> at;
        // One pixel of the square stands for 1200 / 640 = 1.875 of the photo, so row 26 is near
        // photo row 48, well between the lines at 0 and 100.
        const int y = 26;  // inside the first row of cells
        // The first and last columns are left out because each pixel is compared with both
        // neighbours.
        for (int x = 1; x < 639; ++x) {
            const auto v = [&](int px) { return int(image.pixelARGB(px, y) & 0xff); };
            // A line begins where the value rises by more than 8 over the left neighbour.
            // Comparing neighbours and not fixed levels lets the test find lines where the masks
            // darken the picture.
            if (v(x) > v(x - 1) + 8 && v(x) >= v(x + 1)) at.push_back(x);
        }
        return at;
    };
    const auto square = lines(*screen->image());
    // Twelve lines cross the square, and the one on its left edge has no darker pixel before it.
    // At least ten finds make sure that the comparison below is not between two nearly empty
    // lists.
    ASSERT_GE(square.size(), 10u);
    // The columns must match exactly: a filter that scaled or shifted the picture would move the
    // lines, most visibly near the edges.
    EXPECT_EQ(lines(*screen->cache().at(1)), square);
}
