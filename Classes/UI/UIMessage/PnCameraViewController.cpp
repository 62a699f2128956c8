#include "Classes/UI/UIMessage/PnCameraViewController.h"

using namespace pf::ui;

std::shared_ptr<PnCameraViewController> PnCameraViewController::create() {
    auto screen = std::make_shared<PnCameraViewController>();
    screen->setDelegate(screen);
    if (isSourceTypeAvailable(ImagePickerSourceType::Camera)) {
        screen->setSourceType(ImagePickerSourceType::Camera);
        screen->setMediaTypes({ImagePickerMediaInfo::kMediaTypeImage});
    }
    return screen;
}

void PnCameraViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                                                const ImagePickerMediaInfo& info) {
    if (auto d = pnDelegate())
        d->cameraViewControllerDidFinishTakePhoto(*this, allowsEditing() && info.editedImage ? info.editedImage
                                                                                            : info.originalImage);
}
