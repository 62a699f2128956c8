// A brush picture for stamping points: RGBA8 with premultiplied alpha, row 0 at the top,
// sampled with linear filtering (edges clamped).
#pragma once

#include <cstddef>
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
    // The linear filter's two texels and the second's weight (0…256) at texture coordinate
    // 0…1 along one axis of `size` texels (t = 0 at the top).
    struct Tap {
        int first, second;
        int weight;
    };
    static Tap tap(float coordinate, int size);
    const uint8_t* texel(int x, int y) const { return &texels_[(size_t(y) * size_t(width_) + size_t(x)) * 4]; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> texels_;  // RGBA, premultiplied
};

}  // namespace pf::gfx
