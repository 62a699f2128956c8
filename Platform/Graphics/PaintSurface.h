// The pixels a paint context draws into and a view shows: RGBA8, premultiplied alpha, rows
// stored bottom-up (row 0 is the bottom row, as the paint context addresses them). Contents
// stay as they are between frames until cleared or resized; present() tells whoever shows
// the surface that a frame is complete.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pf::gfx {

class PaintSurface {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // New storage of that size, all zero; the same size keeps the contents.
    void resize(int width, int height);
    uint8_t* pixel(int x, int y) { return bytes_.data() + (size_t(y) * size_t(width_) + size_t(x)) * 4; }
    const uint8_t* bytes() const { return bytes_.data(); }
    uint8_t* bytes() { return bytes_.data(); }
    void setPresentHandler(std::function<void()> handler) { presentHandler_ = std::move(handler); }
    void present() const {
        if (presentHandler_) presentHandler_();
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> bytes_;
    std::function<void()> presentHandler_;
};

}  // namespace pf::gfx
