#include "Classes/UI/UIMessage/PnPhotoAlbumViewController.h"

#include <algorithm>

using namespace pf::ui;

std::shared_ptr<PnPhotoAlbumViewController> PnPhotoAlbumViewController::create() {
    auto screen = std::make_shared<PnPhotoAlbumViewController>();
    screen->setDelegate(screen);
    if (isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary)) {
        screen->setSourceType(ImagePickerSourceType::PhotoLibrary);
        auto types = availableMediaTypesForSourceType(ImagePickerSourceType::PhotoLibrary);
        types.erase(std::remove(types.begin(), types.end(), ImagePickerMediaInfo::kMediaTypeMovie), types.end());
        screen->setMediaTypes(std::move(types));
    }
    return screen;
}

void PnPhotoAlbumViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                                                    const ImagePickerMediaInfo& info) {
    if (auto d = pnDelegate())
        d->albumViewControllerDidFinishSelectPhoto(*this, allowsEditing() && info.editedImage ? info.editedImage
                                                                                             : info.originalImage);
}
