// A brush picture for stamping points: RGBA8 with premultiplied alpha, row 0 at the top,
// sampled with linear filtering (edges clamped).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pf::gfx {

class Image;

class PaintTexture {
public:
    PaintTexture() = default;
    PaintTexture(int width, int height, std::vector<uint8_t> rgba);
    // The picture drawn at its own pixel size; empty for an empty picture.
    static PaintTexture withImage(const Image& image);

    bool empty() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The filtered RGBA (0…1, premultiplied) at texture coordinates s, t (0…1, t = 0 at the top).
    std::array<float, 4> sample(float s, float t) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<float> texels_;  // RGBA, 0…1
};

}  // namespace pf::gfx
