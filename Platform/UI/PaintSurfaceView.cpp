#include "Platform/UI/PaintSurfaceView.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Screen.h"

namespace pf::ui {

PaintSurfaceView::PaintSurfaceView() { setUp(); }

PaintSurfaceView::PaintSurfaceView(const gfx::Rect& frame) : View(frame) { setUp(); }

void PaintSurfaceView::setUp() {
    surface_ = std::make_unique<gfx::PaintSurface>();
    surface_->setPresentHandler([this] { setNeedsDisplay(); });
}

double PaintSurfaceView::contentScaleFactor() const { return Screen::mainScreen().scale(); }

gfx::PaintSurface& PaintSurfaceView::renderbufferStorage() {
    const double s = contentScaleFactor();
    surface_->resize(int(std::lround(bounds().width() * s)), int(std::lround(bounds().height() * s)));
    return *surface_;
}

void PaintSurfaceView::drawRect(const gfx::Rect&) {
    const int w = surface_->width(), h = surface_->height();
    if (w <= 0 || h <= 0) return;
    // Rows are stored bottom-up; the picture wants them top-down.
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
    const size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&rows[size_t(h - 1 - y) * stride], surface_->bytes() + size_t(y) * stride, stride);
    auto bitmap = gfx::Image::imageWithBitmapBytes(rows, w, h, 32, int(stride), gfx::BitmapInfo::AlphaPremultipliedLast);
    if (bitmap) bitmap->drawInRect({0, 0, double(w) / contentScaleFactor(), double(h) / contentScaleFactor()});
}

}  // namespace pf::ui
