#pragma once
// Reading screenshots in tests: how many pixels of a rectangle are close to a colour, how many
// pixels two pictures of one size differ in.
#include <cstdint>
#include <cstdlib>

#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/UI/View.h"

namespace testsupport {

// Pixels of the rectangle (in points) within a small distance of the colour (0xRRGGBB).
inline int pixelsNear(const pf::gfx::Image& shot, const pf::gfx::Rect& r, uint32_t argb) {
    const double s = shot.scale();
    int n = 0;
    for (int y = int(r.minY() * s); y < int(r.maxY() * s); ++y)
        for (int x = int(r.minX() * s); x < int(r.maxX() * s); ++x) {
            const uint32_t p = shot.pixelARGB(x, y);
            int d = 0;
            for (int k = 0; k < 24; k += 8) d += std::abs(int((p >> k) & 0xFF) - int((argb >> k) & 0xFF));
            n += d < 60;
        }
    return n;
}

// Pixels (of the first picture's size) whose colour and alpha differ clearly between the two.
inline int pixelsDiffering(const pf::gfx::Image& a, const pf::gfx::Image& b) {
    int n = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            const uint32_t p = a.pixelARGB(x, y), q = b.pixelARGB(x, y);
            int d = 0;
            for (int shift = 0; shift < 32; shift += 8) d += std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
            if (d > 96) ++n;
        }
    return n;
}

// The view's place in a screenshot of the 320-point-wide window read back from its file, in the
// file's pixels (such an image has scale 1).
inline pf::gfx::Rect rectInShot(const pf::gfx::Image& shot, const pf::ui::View& v) {
    const double k = shot.pixelWidth() / 320.0;
    const pf::gfx::Rect r = v.convertRectToView(v.bounds(), nullptr);
    return pf::gfx::Rect{r.minX() * k, r.minY() * k, r.width() * k, r.height() * k};
}

}  // namespace testsupport
