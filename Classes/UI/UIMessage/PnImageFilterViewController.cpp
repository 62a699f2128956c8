/*
 * Shows the photo above a strip of filter buttons and swaps the preview as they are tapped. A
 * button's tag is also the filter's key: 0 brings back the original, the others come from cache_
 * or are made by startFilter() on a new thread. That thread works on its own captured values and
 * posts the result to the main run loop, where processImageDone() updates preview and cache. The
 * destructor waits for the threads that were started.
 */
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Extension/UIImageScale.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/UI/UIMessage/MatteManager.h"
#include "Classes/UI/UIMessage/PnFilterButton.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"

using namespace pf::ui;
using pf::gfx::Color;
using pf::gfx::Rect;

namespace {
constexpr double kOneDay = 86400;
constexpr double kButtonStep = 74;
// Thirteen buttons: the last starts at 10 + 74 x 12 = 898 and ends at 957, and a margin of 10
// gives 967. The height of 95 is less than the strip's 116, so it scrolls sideways only.
constexpr pf::gfx::Size kStripContent{967, 95};

// The screen's backgrounds are shown once, so the pool does not keep them.
std::shared_ptr<ImageView> background(const Rect& frame, const std::string& name) {
    auto view = std::make_shared<ImageView>(frame);
    view->setImage(ObrImagePool::defaultPool().IconImageForNameCache(name, false));
    return view;
}
}  // namespace

PnImageFilterViewController::PnImageFilterViewController() { setTitle("滤镜"); }

// Destroying a std::thread that is still joinable ends the program, so each is joined first;
// closing the screen can therefore wait for a running filter.
PnImageFilterViewController::~PnImageFilterViewController() {
    for (auto& t : filterThreads_)
        if (t.joinable()) t.join();
}

void PnImageFilterViewController::loadView() {
    NvCommonController::loadView();
    auto root = std::make_shared<View>(Screen::mainScreen().bounds());
    root->setBackgroundColor(Color::clearColor());
    root->addSubview(background(root->bounds(), "ContactTab/contacts_bg.png"));
    imageView_ = std::make_shared<ImageView>(Rect{0, 0, 320, 320});
    imageView_->setContentMode(ContentMode::ScaleAspectFit);
    // image_ is the input for the filters and is cut once here, while the preview starts with the
    // uncut original. Without a photo image_ is not set here.
    if (orimage_) image_ = UIImageScale::cropAndResizeImage(*orimage_);
    imageView_->setImage(orimage_);
    root->addSubview(imageView_);
    const Rect strip{0, 320, 320, 116};
    root->addSubview(background(strip, "CameraAndFilter/FilterSelectionBg.png"));
    filterScrollView_ = std::make_shared<ScrollView>(strip);
    auto self = sharedAs<PnImageFilterViewController>();
    for (int i = 0; i < PnFilterButton::kButtonCount; ++i) {
        auto button = PnFilterButton::initWithFrameButtonType({10 + kButtonStep * i, 13, 59, 75}, i);
        button->setTag(i);
        button->setSelectedX(i == 0);
        button->addTargetActionForControlEvents(pf::Action(self, &PnImageFilterViewController::filterButtonClicked),
                                                ControlEvent::TouchUpInside);
        filterScrollView_->addSubview(button);
    }
    filterScrollView_->setContentSize(kStripContent);
    root->addSubview(filterScrollView_);
    setView(root);
}

void PnImageFilterViewController::viewDidLoad() {
    NvCommonController::viewDidLoad();
    auto self = sharedAs<PnImageFilterViewController>();
    setTitleBarButtonItem(true, "返回", pf::Action(self, &PnImageFilterViewController::cancelButtonClicked));
    setTitleBarButtonItem(false, "使用", pf::Action(self, &PnImageFilterViewController::doneButtonClicked));
}

void PnImageFilterViewController::viewDidUnload() {
    NvCommonController::viewDidUnload();
    // Filtered pictures can be made again from image_, so the next tap simply starts a new thread.
    cache_.clear();
}

void PnImageFilterViewController::cancelButtonClicked() { dismissModalViewControllerAnimated(true); }

void PnImageFilterViewController::doneButtonClicked() {
    // Read before the delegate runs: it dismisses the screen.
    const bool filtered = bUseFilter_;
    // The picture on show is the result; if there is no image view, the original takes its place.
    auto preview = imageView_ ? imageView_->image() : orimage_;
    if (auto d = pnDelegate()) d->imageFilterViewControllerDidFinishProcessPhoto(*this, preview);
    // After a tap on button 0 the flag is false again, so returning to the original sends no
    // report.
    if (filtered)
        ZrReportManager::GetInstance().addDataToReportManagerWithDataTypeTimeInterval(
            {}, "EMID_PhoneBook_Use_ImageFilter", kOneDay);
}

void PnImageFilterViewController::filterButtonClicked(const pf::Value& sender) {
    auto tapped = sender.object<PnFilterButton>();
    // The tag serves as filter number and cache key, so anything outside 0 to 12 is dropped before
    // it is used.
    if (!tapped || tapped->tag() < 0 || tapped->tag() >= PnFilterButton::kButtonCount) return;
    const int tag = tapped->tag();
    // Each button compares its own tag with the tapped one, which also clears the old selection;
    // the cast passes over other subviews in the scroll view.
    if (filterScrollView_)
        for (const auto& v : filterScrollView_->subviews())
            if (auto button = std::dynamic_pointer_cast<PnFilterButton>(v)) button->setSelectedX(button->tag() == tag);
    // The original needs neither thread nor cache, and the return keeps the flag below from being
    // set.
    if (tag == 0) {
        imageView_->setImage(orimage_);
        bUseFilter_ = false;
        return;
    }
    // On a cache miss the preview stays as it is until processImageDone() delivers the new
    // picture.
    if (auto found = cache_.find(tag); found != cache_.end()) imageView_->setImage(found->second);
    else startFilter(tag);
    bUseFilter_ = true;
}

void PnImageFilterViewController::startFilter(int tag) {
    // A weak pointer, so that a running filter does not keep the screen alive, and the thread
    // never becomes the owner that destroys the screen and joins itself.
    std::weak_ptr<PnImageFilterViewController> weak = sharedAs<PnImageFilterViewController>();
    // Posting without waiting: the screen joins its threads when it goes, and a thread that
    // waited for the main thread then would never end.
    filterThreads_.emplace_back([weak, image = image_, tag] {
        // Uses just the captured image and tag, so it needs no lock on the screen's members.
        auto result = processImageInBackgroundThread(image, tag);
        pf::RunLoop::main().post([weak, result] {
            // The screen may be gone by the time the main loop gets here; the result is then
            // dropped.
            if (auto screen = weak.lock()) screen->processImageDone(result);
        });
    });
}

std::optional<PnImageFilterViewController::FilterResult> PnImageFilterViewController::processImageInBackgroundThread(
    std::shared_ptr<const pf::gfx::Image> image, int tag) {
    if (!image) return std::nullopt;
    constexpr uint32_t kLayout = pf::gfx::BitmapInfo::ByteOrder32Little | pf::gfx::BitmapInfo::AlphaPremultipliedFirst;
    constexpr int kSide = UIImageScale::kFilterSide;
    // The square the screen cut is already the redraw's result: every tap filters it as it is.
    const bool drawn = image->pixelWidth() == kSide && image->pixelHeight() == kSide && image->bitmapInfo() == kLayout &&
                       image->imageOrientation() == pf::gfx::ImageOrientation::Up;
    std::shared_ptr<const pf::gfx::Image> out =
        drawn ? image
              : UIImageScale::resizedImageInterpolationQualityBitmapInfo(
                    *image, {double(kSide), double(kSide)}, pf::gfx::InterpolationQuality::Default, kLayout);
    // Tags count from 1 and mattes from 0, so tag 3 runs matte 2. A tag outside the range leaves
    // the plain square.
    if (out && tag >= 1 && tag <= MatteManager::kFilterCount) out = MatteManager::processImageWithMatte(*out, tag - 1);
    if (!out) return std::nullopt;
    return FilterResult{out, tag};
}

void PnImageFilterViewController::processImageDone(const std::optional<FilterResult>& result) {
    // A failed run changes neither preview nor cache, so a later tap on that filter tries again.
    if (!result || !result->image) return;
    if (imageView_) imageView_->setImage(result->image);
    // The tag travels with the image, so the entry is filed under the right filter even if another
    // button was tapped meanwhile.
    cache_[result->tag] = result->image;
}
