#pragma once
// The photo filter screen: previews the photo handed in, offers it as it came ("原图") and
// twelve filters on a strip of buttons, and gives the picture in the preview back on "使用",
// or leaves on "返回" without a word to the delegate. The filters work on the photo's centred
// 640 x 640 square; each tap on a filter not yet done runs it on a thread of its own, whose
// result comes back on the main thread, shows in the preview and is kept by button tag. A
// result that comes back after the screen is gone is dropped, and the screen waits for its
// filter threads before it goes, so none outlives it.
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIMessage/PnImageFilterViewControllerDelegate.h"

namespace pf::ui {
class ImageView;
class ScrollView;
}  // namespace pf::ui

class PnImageFilterViewController : public NvCommonController {
public:
    // A finished filter run: the picture and the tag of its button.
    struct FilterResult {
        std::shared_ptr<const pf::gfx::Image> image;
        int tag = 0;
    };

    PnImageFilterViewController();
    ~PnImageFilterViewController() override;

    std::shared_ptr<PnImageFilterViewControllerDelegate> pnDelegate() const { return pnDelegate_.lock(); }
    void setPnDelegate(std::weak_ptr<PnImageFilterViewControllerDelegate> d) { pnDelegate_ = std::move(d); }
    // Set by the presenter before the screen loads.
    const std::shared_ptr<const pf::gfx::Image>& orimage() const { return orimage_; }
    void setOrimage(std::shared_ptr<const pf::gfx::Image> image) { orimage_ = std::move(image); }
    // The square the filters work on, cut from orimage when the screen loads.
    const std::shared_ptr<const pf::gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const pf::gfx::Image> image) { image_ = std::move(image); }
    const std::shared_ptr<pf::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<pf::ui::ScrollView>& filterScrollView() const { return filterScrollView_; }
    // Whether a filter, not the photo as it came, was chosen last.
    bool bUseFilter() const { return bUseFilter_; }
    void setBUseFilter(bool on) { bUseFilter_ = on; }
    // The finished pictures by tag.
    const std::map<int, std::shared_ptr<const pf::gfx::Image>>& cache() const { return cache_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

    // Leaves without telling the delegate.
    void cancelButtonClicked();
    // Hands the delegate the picture in the preview; the delegate dismisses the screen.
    void doneButtonClicked();
    // A tap on a strip button (the argument is the button).
    void filterButtonClicked(const pf::Value& sender);
    // On a filter thread: the picture redrawn at 640 x 640 in the filters' layout and, for
    // tags 1-12, filtered; nothing when the filter refused it.
    static std::optional<FilterResult> processImageInBackgroundThread(std::shared_ptr<const pf::gfx::Image> image,
                                                                      int tag);
    // On the main thread: shows and keeps a result; nothing for none.
    virtual void processImageDone(const std::optional<FilterResult>& result);

private:
    void startFilter(int tag);

    std::shared_ptr<const pf::gfx::Image> image_;
    std::shared_ptr<pf::ui::ImageView> imageView_;
    std::shared_ptr<pf::ui::ScrollView> filterScrollView_;
    std::shared_ptr<const pf::gfx::Image> orimage_;
    std::map<int, std::shared_ptr<const pf::gfx::Image>> cache_;
    std::weak_ptr<PnImageFilterViewControllerDelegate> pnDelegate_;
    bool bUseFilter_ = false;
    std::vector<std::thread> filterThreads_;
};
