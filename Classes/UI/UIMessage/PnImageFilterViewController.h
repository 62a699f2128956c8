#pragma once
// The photo filter screen: previews the photo handed in and gives the picture in the preview
// back on "使用", or leaves on "返回" without a word to the delegate. The filters themselves
// are not built yet: the strip below the preview has no buttons, so the preview always shows
// the photo as it came.
#include <memory>

#include "Classes/UI/UIBase/Widget/NvCommonController.h"
#include "Classes/UI/UIMessage/PnImageFilterViewControllerDelegate.h"

namespace pf::ui {
class ImageView;
}

class PnImageFilterViewController : public NvCommonController {
public:
    PnImageFilterViewController();

    std::shared_ptr<PnImageFilterViewControllerDelegate> pnDelegate() const { return pnDelegate_.lock(); }
    void setPnDelegate(std::weak_ptr<PnImageFilterViewControllerDelegate> d) { pnDelegate_ = std::move(d); }
    // Set by the presenter before the screen loads.
    const std::shared_ptr<const pf::gfx::Image>& orimage() const { return orimage_; }
    void setOrimage(std::shared_ptr<const pf::gfx::Image> image) { orimage_ = std::move(image); }
    const std::shared_ptr<pf::ui::ImageView>& imageView() const { return imageView_; }
    // Whether a filter, not the photo as it came, was chosen last.
    bool bUseFilter() const { return bUseFilter_; }
    void setBUseFilter(bool on) { bUseFilter_ = on; }

    void loadView() override;
    void viewDidLoad() override;

    // Leaves without telling the delegate.
    void cancelButtonClicked();
    // Hands the delegate the picture in the preview; the delegate dismisses the screen.
    void doneButtonClicked();

private:
    std::weak_ptr<PnImageFilterViewControllerDelegate> pnDelegate_;
    std::shared_ptr<const pf::gfx::Image> orimage_;
    std::shared_ptr<pf::ui::ImageView> imageView_;
    bool bUseFilter_ = false;
};
