#pragma once
// A picture at an exact new size: scaled to cover it, centred, the overflow cut (equal aspect
// ratios fill it without cutting). Drawn into an RGB bitmap of 8 bits per component with
// premultiplied alpha last.
#include <memory>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/Graphics/Size.h"

class UIImageResize {
public:
    // Null when the bitmap cannot be made (an empty size).
    static std::shared_ptr<pf::gfx::Image> imageOnNewSize(const pf::gfx::Image& image, pf::gfx::Size size);
    // Where the picture lands in the new size.
    static pf::gfx::Rect drawnRect(pf::gfx::Size image, pf::gfx::Size size);
};
