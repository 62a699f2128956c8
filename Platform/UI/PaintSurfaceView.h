// A view that shows a paint surface (Platform/Graphics/PaintContext): the storage a paint
// context draws into, sized to the view's bounds times the screen scale, shown upright over
// the view's bounds as of its last present(). Contents persist between frames.
#pragma once

#include <memory>

#include "Platform/Graphics/PaintSurface.h"
#include "Platform/UI/View.h"

namespace pf::ui {

class PaintSurfaceView : public View {
public:
    PaintSurfaceView();
    explicit PaintSurfaceView(const gfx::Rect& frame);

    double contentScaleFactor() const;
    // The storage, sized to the bounds now (new storage is all zero; the same size keeps it).
    gfx::PaintSurface& renderbufferStorage();
    gfx::PaintSurface& surface() { return *surface_; }
    const gfx::PaintSurface& surface() const { return *surface_; }

    void drawRect(const gfx::Rect& rect) override;

private:
    void setUp();
    std::unique_ptr<gfx::PaintSurface> surface_;
};

}  // namespace pf::ui
