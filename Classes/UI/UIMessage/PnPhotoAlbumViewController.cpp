/*
 * Builds a picture picker that serves as its own delegate, so the pick comes back to the same
 * object, which passes one image on to a weakly held delegate.
 */
#include "Classes/UI/UIMessage/PnPhotoAlbumViewController.h"

#include <algorithm>

#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/NavigationBar.h"

using namespace pf::ui;

namespace {
// Matches any case: "public.movie" is dropped from the list, "public.image" stays.
bool isFilm(const std::string& type) {
    return pf::Text::lowercase(type).find("movie") != std::string::npos;
}
}  // namespace

std::shared_ptr<PnPhotoAlbumViewController> PnPhotoAlbumViewController::create() {
    auto screen = std::make_shared<PnPhotoAlbumViewController>();
    screen->setDelegate(screen);
    NvNavigationController::styleNavigationBar(*screen->navigationBar());
    // Without a photo library the picker keeps the source and media types it was made with.
    if (isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary)) {
        screen->setSourceType(ImagePickerSourceType::PhotoLibrary);
        auto types = availableMediaTypesForSourceType(ImagePickerSourceType::PhotoLibrary);
        types.erase(std::remove_if(types.begin(), types.end(), isFilm), types.end());
        screen->setMediaTypes(std::move(types));
    }
    return screen;
}

void PnPhotoAlbumViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&,
                                                                                    const ImagePickerMediaInfo& info) {
    // The edited image goes out only if editing is allowed and one exists; otherwise the original
    // does.
    if (auto d = pnDelegate())
        d->albumViewControllerDidFinishSelectPhoto(*this, allowsEditing() && info.editedImage ? info.editedImage
                                                                                             : info.originalImage);
}
