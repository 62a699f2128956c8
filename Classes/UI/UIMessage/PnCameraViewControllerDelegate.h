#pragma once
// What the camera screen tells the object that opened it: the photo taken. The object
// dismisses the screen.
#include <memory>

#include "Platform/Graphics/Image.h"

class PnCameraViewController;

class PnCameraViewControllerDelegate {
public:
    virtual ~PnCameraViewControllerDelegate() = default;
    virtual void cameraViewControllerDidFinishTakePhoto(PnCameraViewController&,
                                                        const std::shared_ptr<const pf::gfx::Image>&) {}
    virtual void photoAlbumButtonClicked() {}
};
