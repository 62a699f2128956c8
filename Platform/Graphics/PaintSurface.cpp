#include "Platform/Graphics/PaintSurface.h"

#include <algorithm>

namespace pf::gfx {

void PaintSurface::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    bytes_.assign(size_t(width) * size_t(height) * 4, 0);
}

}  // namespace pf::gfx
