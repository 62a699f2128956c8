#pragma once
// What the photo filter screen tells its owner: the finished picture. The owner dismisses
// the screen.
#include <memory>

#include "Platform/Graphics/Image.h"

class PnImageFilterViewController;

class PnImageFilterViewControllerDelegate {
public:
    virtual ~PnImageFilterViewControllerDelegate() = default;
    virtual void imageFilterViewControllerDidFinishProcessPhoto(PnImageFilterViewController&,
                                                                const std::shared_ptr<const pf::gfx::Image>&) {}
};
