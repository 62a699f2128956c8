// A software point-sprite painter for finger drawing. It draws into a bound PaintSurface in
// pixel coordinates with the origin at the bottom left: clear, stamp points of a size with a
// brush texture modulated by a colour, in one of two blend modes, read rows back bottom-up,
// and present. State (point size, colour, blend, texture) persists between calls, and the
// surface keeps its contents between frames.
//
// Points snap to a sixteenth of a pixel, as a rasteriser's sub-pixel grid does; the filtered
// brush of each of the 256 sub-pixel offsets is kept until the size, colour or brush changes.
//
// Blend modes, with the fragment S = texture × colour (premultiplied) over the pixel D:
//   Paint: D = S + D × (1 − S.alpha)      Erase: D = D × (1 − S.alpha)
//
// create() gives null when contexts are made to fail (setCreationFailsForTesting), as a
// missing graphics driver would; callers then draw nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/PaintTexture.h"

namespace pf::gfx {

class PaintSurface;

enum class PaintBlend { Paint, Erase };

class PaintContext {
public:
    static std::unique_ptr<PaintContext> create();
    static void setCreationFailsForTesting(bool fails);

    // The surface drawn into (not owned; unbound with null).
    void bindSurface(PaintSurface* surface) { surface_ = surface; }
    PaintSurface* surface() const { return surface_; }

    void setTexture(PaintTexture texture) {
        texture_ = std::move(texture);
        patterns_.clear();
    }
    const PaintTexture& texture() const { return texture_; }
    void setPointSize(float pixels);
    float pointSize() const { return pointSize_; }
    void setColor(float r, float g, float b, float a);
    void setBlend(PaintBlend blend) { blend_ = blend; }
    PaintBlend blend() const { return blend_; }

    void clear(float r, float g, float b, float a);
    // Points as x, y pairs (pixels, origin bottom left).
    void drawPoints(const float* xy, size_t count);
    // RGBA rows of the rectangle from its bottom row up; pixels outside the surface read 0.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) const;
    void present() const;

    static constexpr int kSubpixels = 16;

private:
    // The fragments of a point at one sub-pixel offset: the first covered pixel relative to
    // the point's whole pixel, and the premultiplied source of each covered pixel.
    struct Pattern {
        int dx = 0, dy = 0, width = 0, height = 0;
        bool premultiplied = true;  // no colour above its alpha: blending never overflows
        std::vector<uint8_t> rgba;  // rows from the bottom
    };
    void stamp(float x, float y);
    const Pattern& pattern(int fx, int fy);

    PaintSurface* surface_ = nullptr;
    PaintTexture texture_;
    float pointSize_ = 1;
    float colour_[4] = {1, 1, 1, 1};
    PaintBlend blend_ = PaintBlend::Paint;
    std::vector<Pattern> patterns_;  // by sub-pixel offset; empty: none made yet
};

}  // namespace pf::gfx
