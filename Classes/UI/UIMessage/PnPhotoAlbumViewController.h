#pragma once
// The album screen: the phone's picture picker on the photo library, without films, that
// hands the chosen picture (cropped when editing is allowed) to its delegate.
#include <memory>

#include "Classes/UI/UIMessage/PnPhotoAlbumViewControllerDelegate.h"
#include "Platform/UI/ImagePickerController.h"

class PnPhotoAlbumViewController : public pf::ui::ImagePickerController,
                                   public pf::ui::ImagePickerControllerDelegate {
public:
    static std::shared_ptr<PnPhotoAlbumViewController> create();

    std::shared_ptr<PnPhotoAlbumViewControllerDelegate> pnDelegate() const { return pnDelegate_.lock(); }
    void setPnDelegate(std::weak_ptr<PnPhotoAlbumViewControllerDelegate> d) { pnDelegate_ = std::move(d); }

    void imagePickerControllerDidFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                            const pf::ui::ImagePickerMediaInfo& info) override;

private:
    std::weak_ptr<PnPhotoAlbumViewControllerDelegate> pnDelegate_;
};
