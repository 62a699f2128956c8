#pragma once
// The composite head image of a group: up to nine member tiles on a 44-point rounded square
// (88 pixels on a double-density screen), each tile clipped to a small rounded square. Tiles
// without an image show the default member tile. A tile count outside 2 to 9 gives the first
// image as it is (none for no images).
#include <memory>
#include <vector>

#include "Platform/Graphics/Point.h"

namespace pf::gfx {
class Image;
}

std::shared_ptr<pf::gfx::Image> ComposeGroupHeadImage(const std::vector<std::shared_ptr<pf::gfx::Image>>& images,
                                                      int tiles);

// The lower-left corners of the tiles (y up, the top row first) and the tile side, for a tile
// count of 2 to 9 on a square of the given side in pixels.
struct GroupHeadLayout {
    double tileSide = 0;
    std::vector<pf::gfx::Point> corners;
};
GroupHeadLayout groupHeadLayout(int tiles, double side, double gap);
