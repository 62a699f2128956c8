#pragma once
// The picture loader of the cloud-store screens.
#include <memory>
#include <string>

#include "Platform/Graphics/Image.h"
#include "Platform/UI/View.h"

class VellOstrelSkit {
public:
    // A fresh decode from the sync picture folder each time; null when missing.
    static std::shared_ptr<pf::gfx::Image> loadImage(const std::string& name);
    // The picture centred on the view, behind all its other subviews; the flag changes nothing.
    static void addDefaultBackgroundImageWithImageHasNavBar(pf::ui::View& view,
                                                            std::shared_ptr<const pf::gfx::Image> image, bool hasNavBar);
};
