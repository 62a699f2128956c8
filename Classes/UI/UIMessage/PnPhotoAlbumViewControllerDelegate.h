#pragma once
// What the album screen tells the object that opened it: the photo chosen. The object
// dismisses the screen.
#include <memory>

#include "Platform/Graphics/Image.h"

class PnPhotoAlbumViewController;

class PnPhotoAlbumViewControllerDelegate {
public:
    virtual ~PnPhotoAlbumViewControllerDelegate() = default;
    virtual void albumViewControllerDidFinishSelectPhoto(PnPhotoAlbumViewController&,
                                                         const std::shared_ptr<const pf::gfx::Image>&) {}
};
