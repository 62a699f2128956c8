/*
 * Sync pictures come from the shared image pool, and a background picture is slipped in beneath a
 * view's existing content.
 */
#include "Classes/UI/Sync/VellOstrelSkit.h"

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Platform/UI/ImageView.h"

std::shared_ptr<pf::gfx::Image> VellOstrelSkit::loadImage(const std::string& name) {
    return ObrImagePool::defaultPool().syncImageForNameCache(name, false);
}

void VellOstrelSkit::addDefaultBackgroundImageWithImageHasNavBar(pf::ui::View& view,
                                                                 std::shared_ptr<const pf::gfx::Image> image, bool) {
    auto background = std::make_shared<pf::ui::ImageView>(std::move(image));
    const pf::gfx::Rect bounds = view.bounds();
    // Bounds are in the view's own coordinates, so the centre is right wherever the view sits in
    // its parent.
    background->setCenter({bounds.midX(), bounds.midY()});
    background->setUserInteractionEnabled(true);
    view.insertSubviewAtIndex(background, 0);
}
