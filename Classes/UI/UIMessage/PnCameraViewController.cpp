/*
 * Makes the system picker its own delegate and passes the picked picture on to a second, weakly
 * held one. create() does the setup, and the picker later calls back into the same object.
 */
#include "Classes/UI/UIMessage/PnCameraViewController.h"

#include <algorithm>

#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/UI/NavigationBar.h"

using namespace pf::ui;

std::shared_ptr<PnCameraViewController> PnCameraViewController::create() {
    auto screen = std::make_shared<PnCameraViewController>();
    // Done here and not in a constructor, because it needs the shared pointer that owns the
    // screen.
    screen->setDelegate(screen);
    // Without a camera the library shows, under a bar like every screen's.
    NvNavigationController::styleNavigationBar(*screen->navigationBar());
    if (isSourceTypeAvailable(ImagePickerSourceType::Camera)) {
        screen->setSourceType(ImagePickerSourceType::Camera);
        auto types = availableMediaTypesForSourceType(ImagePickerSourceType::Camera);
        // The list is narrowed only if still pictures are in it; otherwise the camera's own types
        // go through unchanged.
        if (std::find(types.begin(), types.end(), ImagePickerMediaInfo::kMediaTypeImage) != types.end())
            types = {ImagePickerMediaInfo::kMediaTypeImage};
        screen->setMediaTypes(std::move(types));
    }
    return screen;
}

void PnCameraViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                                                const ImagePickerMediaInfo& info) {
    // The edited picture is used only if editing is allowed and one exists; in the other cases the
    // original goes out.
    if (auto d = pnDelegate())
        d->cameraViewControllerDidFinishTakePhoto(*this, allowsEditing() && info.editedImage ? info.editedImage
                                                                                            : info.originalImage);
}
