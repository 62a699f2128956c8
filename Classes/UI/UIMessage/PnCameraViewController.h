#pragma once
// The camera screen: the phone's picture picker on the camera, limited to still pictures when
// the camera takes them, that hands the shot (cropped when editing is allowed) to its
// delegate; the delegate dismisses it.
#include <memory>

#include "Classes/UI/UIMessage/PnCameraViewControllerDelegate.h"
#include "Platform/UI/ImagePickerController.h"

class PnCameraViewController : public pf::ui::ImagePickerController, public pf::ui::ImagePickerControllerDelegate {
public:
    // Without a camera the picker stays on its default source.
    static std::shared_ptr<PnCameraViewController> create();

    std::shared_ptr<PnCameraViewControllerDelegate> pnDelegate() const { return pnDelegate_.lock(); }
    void setPnDelegate(std::weak_ptr<PnCameraViewControllerDelegate> d) { pnDelegate_ = std::move(d); }

    void imagePickerControllerDidFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                            const pf::ui::ImagePickerMediaInfo& info) override;

private:
    std::weak_ptr<PnCameraViewControllerDelegate> pnDelegate_;
};
