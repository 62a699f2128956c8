/*
 * Records each finger stroke as a pen entry followed by a point entry and draws it at once, so the
 * list and the surface grow together. A touch runs from down through moves to the lift; each step
 * appends a point in view coordinates, and the moves and the lift also draw a segment, flipped to
 * y up and scaled to pixels. Undo cannot take ink off the surface, so it drops the last pair and
 * replays the list from the newest checkpoint that fits. Live drawing and replay share the
 * smoothing points, which is why checkpoints carry them. Recording goes on without a paint
 * context.
 */
#include "Classes/UI/UIMessage/YmPaintBoard.h"

#include <algorithm>
#include <cmath>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Kernel/Chat/YmColor.h"
#include "Classes/UI/UIMessage/UDoodleView.h"
#include "Classes/UI/UIMessage/UPenWriteView.h"
#include "Classes/UI/UIMessage/YmPaintBoardDelegate.h"
#include "Platform/Graphics/PaintSurface.h"
#include "Platform/UI/Touch.h"

namespace {

// A threshold rather than a test for exactly zero, so an alpha that arithmetic left a hair above
// zero still erases.
constexpr double kEraserAlpha = 1e-8;

// Shared by every board (main thread only); it only grows.
std::vector<float>& vertexBuffer() {
    // Room for 64 x, y pairs. Curves are cut into runs of roughly 3 pixels, which need only a
    // handful of pairs, so regrowth is rare.
    static std::vector<float> buffer = [] {
        std::vector<float> b;
        b.reserve(64 * 2);
        return b;
    }();
    return buffer;
}

double distance(pf::gfx::Point a, pf::gfx::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Takes whichever touch the set yields first and ignores the others; null for an empty set, which
// the callers test.
std::shared_ptr<pf::ui::Touch> anyTouch(const pf::ui::TouchSet& touches) {
    return touches.empty() ? nullptr : *touches.begin();
}

}  // namespace

YmPaintBoard::YmPaintBoard(const pf::gfx::Rect& frame) {
    setBackgroundColor(pf::gfx::Color::clearColor());
    setOpaque(true);
    setFrame(frame);
}

YmPaintBoard::~YmPaintBoard() { stopTimer(); }

// Keeps both rectangles: a width of 290 gives ceil(290 / 40) = 8 steps, so the base class gets 320
// while validBound_ stays at 290.
void YmPaintBoard::storeFrame(const pf::gfx::Rect& frame) {
    validBound_ = frame;
    pf::gfx::Rect widened = frame;
    widened.size.width = std::ceil(frame.width() / kWidthStep) * kWidthStep;
    PaintSurfaceView::setFrame(widened);
}

void YmPaintBoard::setFrame(const pf::gfx::Rect& frame) {
    // The same rectangle again keeps what is drawn.
    if (context_ && frame == validBound_) return;
    // validBound_ must be current before anything is drawn, since glPoint flips y with its height.
    // The context is then made anew, so the surface has to be bound again and wiped; the stroke
    // list is left alone.
    storeFrame(frame);
    setupGLView();
    destroyFramebuffer();
    createFramebuffer();
    erase();
}

void YmPaintBoard::layoutSubviews() {
    // A context that could not be made before is tried again at each layout.
    if (!context_) setupGLView();
    if (!context_) return;
    destroyFramebuffer();
    createFramebuffer();
    if (needsErase_) {
        erase();
        needsErase_ = false;
    }
}

void YmPaintBoard::setupGLView() {
    context_ = pf::gfx::PaintContext::create();
    if (!context_) return;
    // A new context has none of the pen's state, so size and colour are set again. Scale 2 and
    // width 4 give 2 * 4 * 1.3 = 10.4 pixels.
    context_->setPointSize(float(contentScaleFactor() * strokeWidth_ * kPointScale));
    applyColour(penColor_);
    needsErase_ = true;
}

bool YmPaintBoard::createFramebuffer() {
    if (!context_) return false;
    pf::gfx::PaintSurface& storage = renderbufferStorage();
    context_->bindSurface(&storage);
    backingWidth_ = storage.width();
    backingHeight_ = storage.height();
    // A missing brush image does not make this fail: the result depends on the surface size alone,
    // and hasBrushTexture_ tells destroyFramebuffer whether there is a texture to take off.
    if (auto brush = ObrImagePool::defaultPool().IconImageForNameCache("doodle/Particle.png", false)) {
        context_->setTexture(pf::gfx::PaintTexture::withImage(*brush));
        hasBrushTexture_ = !context_->texture().empty();
    }
    return backingWidth_ > 0 && backingHeight_ > 0;
}

void YmPaintBoard::destroyFramebuffer() {
    if (!context_) return;
    context_->bindSurface(nullptr);
    if (hasBrushTexture_) context_->setTexture({});
    hasBrushTexture_ = false;
}

void YmPaintBoard::erase() {
    // Checkpoints hold the strokes being wiped, so they go even when there is no context.
    checkpoints_.clear();
    if (!context_) return;
    context_->clear(0, 0, 0, 0);
    context_->present();
}

void YmPaintBoard::setStrokeWidth(int width) {
    if (width < 1) return;
    strokeWidth_ = width;
    if (context_) context_->setPointSize(float(contentScaleFactor() * width * kPointScale));
}

void YmPaintBoard::setPenColor(const pf::gfx::Color& colour) {
    penColor_ = colour;
    if (context_) applyColour(colour);
}

void YmPaintBoard::applyColour(const pf::gfx::Color& c) {
    // The eraser's own colour is practically transparent, so the context gets opaque black and the
    // blend mode does the removing.
    if (c.alpha() < kEraserAlpha) {
        context_->setColor(0, 0, 0, 1);
        context_->setBlend(pf::gfx::PaintBlend::Erase);
    } else {
        context_->setColor(float(c.red()), float(c.green()), float(c.blue()), float(c.alpha()));
        context_->setBlend(pf::gfx::PaintBlend::Paint);
    }
}

void YmPaintBoard::stopTimer() {
    if (m_timer_) m_timer_->invalidate();
    m_timer_.reset();
}

void YmPaintBoard::eraseLastPolyLine() {
    if (m_LineArray_.size() < 2) return;
    m_LineArray_.pop_back();
    m_LineArray_.pop_back();
    while (!checkpoints_.empty() && checkpoints_.back().entries > m_LineArray_.size()) checkpoints_.pop_back();
    // A checkpoint with exactly as many entries as the shortened list survives the loop: going
    // from 33 strokes to 32 leaves 64 entries, and a checkpoint at 64 needs no stroke replayed.
    redrawView();
}

void YmPaintBoard::clearView() {
    stopTimer();
    m_lefttopTouch_ = m_rightbottomTouch_ = {};
    m_firstTouch_ = m_lastTouch_ = {};
    m_LineArray_.clear();
    // Makes the next touch start a new ink box at its own point instead of widening from the zero
    // corners set above.
    m_beginNewTouch_ = false;
    erase();
}

void YmPaintBoard::timerCallBack() {
    auto parent = superview();
    if (auto doodle = std::dynamic_pointer_cast<UDoodleView>(parent)) doodle->viewAdd();
    else if (auto write = std::dynamic_pointer_cast<UPenWriteView>(parent)) write->viewAdd();
}

pf::gfx::Point YmPaintBoard::glPoint(pf::gfx::Point p) const { return {p.x, validBound_.height() - p.y}; }

void YmPaintBoard::appendPoint(pf::gfx::Point p) {
    pf::Array& points = m_LineArray_.back().asArray();
    // Fractions are cut off here, so a replayed stroke can lie up to a point away from the one
    // drawn live.
    points.push_back(int(p.x));
    points.push_back(int(p.y));
}

void YmPaintBoard::widenInkBox(pf::gfx::Point p) {
    // The box starts as a single point, so left never exceeds right and a point can be outside on
    // one side of an axis only; hence the else.
    if (p.x < m_lefttopTouch_.x) m_lefttopTouch_.x = p.x;
    else if (p.x > m_rightbottomTouch_.x) m_rightbottomTouch_.x = p.x;
    if (p.y < m_lefttopTouch_.y) m_lefttopTouch_.y = p.y;
    else if (p.y > m_rightbottomTouch_.y) m_rightbottomTouch_.y = p.y;
}

void YmPaintBoard::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event&) {
    const auto touch = anyTouch(touches);
    if (!touch) return;
    const pf::gfx::Point p = touch->locationInView(this);
    // Must come before the new pair is appended, so that the checkpoint's entry count matches the
    // strokes on the surface.
    keepCheckpoint();
    m_firstTouch_ = m_lastTouch_ = p;
    m_LineArray_.push_back(std::make_shared<YmColor>(penColor_, strokeWidth_));
    m_LineArray_.push_back(pf::Array{});
    appendPoint(p);
    if (!m_beginNewTouch_) {
        m_beginNewTouch_ = true;
        m_lefttopTouch_ = m_rightbottomTouch_ = p;
    }
    // A stroke begun within the delay belongs to the same glyph, so the pending commit is called
    // off; the next lift arms a new one.
    stopTimer();
    firstTouch_ = true;
    location_ = glPoint(p);
    if (auto d = paintDelegate()) d->didYmPaintBoardStartPaint(*this);
}

void YmPaintBoard::touchesMovedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event&) {
    const auto touch = anyTouch(touches);
    // Clearing the board while a finger is down empties the list, and appendPoint needs a last
    // element.
    if (!touch || m_LineArray_.empty()) return;
    const pf::gfx::Point p = touch->locationInView(this);
    m_firstTouch_ = m_lastTouch_;
    m_lastTouch_ = p;
    appendPoint(p);
    widenInkBox(p);
    location_ = glPoint(p);
    previousLocation_ = glPoint(touch->previousLocationInView(this));
    renderBezierLineFromPointToPointWithFlush(previousLocation_, location_, true);
}

void YmPaintBoard::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event&) {
    const auto touch = anyTouch(touches);
    stopTimer();
    if (m_bwrite_) {
        // A weak reference, so the timer does not keep the board alive.
        std::weak_ptr<YmPaintBoard> self = sharedAs<YmPaintBoard>();
        m_timer_ = pf::Timer::scheduled(kCommitDelay, [self](pf::Timer&) {
            if (auto board = self.lock()) board->timerCallBack();
        });
    }
    if (!touch || m_LineArray_.empty()) return;
    const pf::gfx::Point p = touch->locationInView(this);
    appendPoint(p);
    widenInkBox(p);
    if (firstTouch_) {
        firstTouch_ = false;
        previousLocation_ = glPoint(touch->previousLocationInView(this));
        location_ = glPoint(p);
        renderBezierLineFromPointToPointWithFlush(previousLocation_, location_, true);
    }
}

void YmPaintBoard::touchesCancelledWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    touchesEndedWithEvent(touches, event);
}

void YmPaintBoard::renderBezierLineFromPointToPointWithFlush(pf::gfx::Point from, pf::gfx::Point to, bool flush) {
    if (!context_) return;
    const double s = contentScaleFactor();
    const pf::gfx::Point a{from.x * s, from.y * s}, b{to.x * s, to.y * s};
    if (a == b) {
        const float xy[2] = {float(a.x), float(a.y)};
        context_->drawPoints(xy, 1);
        if (flush) context_->present();
    }
    // A segment that starts exactly where the last one ended continues its curve; any other start
    // begins a new chain, marked by -1.
    if (a != point3_) point0_ = point1_ = point2_ = point3_ = {-1, -1};
    if (point3_.x < 0 || point3_.y < 0) {
        point0_ = a;
        point3_ = b;
        point1_ = point2_ = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    } else {
        // The first control point carries on the direction in which the last curve arrived, which
        // keeps the joint smooth. It needs the old point2_ and point3_, so it is computed before
        // the shift. With point3_ at x 10, point2_ at 8 and b at 20, point1_ is 15 - 4 = 11 and
        // point2_ becomes 14 + 0.15 * (10 + 11) = 17.15.
        point1_ = {1.5 * point3_.x - 0.5 * point2_.x, 1.5 * point3_.y - 0.5 * point2_.y};
        point0_ = point3_;
        point3_ = b;
        point2_ = {0.7 * b.x + 0.15 * (point0_.x + point1_.x), 0.7 * b.y + 0.15 * (point0_.y + point1_.y)};
    }
    // One step per 3 pixels of straight distance, rounded up: 10 pixels give 4 steps.
    const int n = int(std::ceil(distance(a, b) / 3));
    lastSegmentSteps_ = n;
    pf::gfx::Point previous = point0_;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        const pf::gfx::Point q{k0 * point0_.x + k1 * point1_.x + k2 * point2_.x + k3 * point3_.x,
                               k0 * point0_.y + k1 * point1_.y + k2 * point2_.y + k3 * point3_.y};
        renderLineFromPointToPointWithFlush(previous, q, false);
        previous = q;
    }
    if (flush) context_->present();
}

void YmPaintBoard::renderLineFromPointToPointWithFlush(pf::gfx::Point from, pf::gfx::Point to, bool flush) {
    if (!context_) return;
    const double d = distance(from, to);
    // Stamps lie at most a pixel apart and the end is left out, because the next run begins there:
    // 4.2 pixels give 5 stamps, at 0, 1/5 and so on to 4/5 of the way.
    const int count = d > 1 ? int(std::ceil(d)) : 1;
    std::vector<float>& vertices = vertexBuffer();
    vertices.clear();
    for (int i = 0; i < count; ++i) {
        vertices.push_back(float(from.x + (to.x - from.x) * i / count));
        vertices.push_back(float(from.y + (to.y - from.y) * i / count));
    }
    context_->drawPoints(vertices.data(), size_t(count));
    if (flush) context_->present();
}

void YmPaintBoard::keepCheckpoint() {
    const size_t strokes = m_LineArray_.size() / 2;
    if (!context_ || strokes == 0 || strokes % kCheckpointStrokes != 0 || checkpoints_.size() >= kMaxCheckpoints) return;
    // After an undo back to 64 entries the checkpoint for 64 is still there, and the next stroke
    // must not store it twice.
    if (!checkpoints_.empty() && checkpoints_.back().entries >= m_LineArray_.size()) return;
    const pf::gfx::PaintSurface& s = surface();
    // Copies the whole surface at 4 bytes a pixel: 640 x 400 pixels take 1,024,000 bytes, which is
    // why the number is capped.
    checkpoints_.push_back({m_LineArray_.size(),
                            std::vector<uint8_t>(s.bytes(), s.bytes() + size_t(s.width()) * size_t(s.height()) * 4),
                            controlPoints()});
}

void YmPaintBoard::redrawView() {
    if (!context_) return;
    size_t from = 0;
    pf::gfx::PaintSurface& surf = surface();
    // Pixels copied at another surface size do not fit; the replay then starts at entry 0 on a
    // cleared surface.
    if (!checkpoints_.empty() && checkpoints_.back().pixels.size() == size_t(surf.width()) * size_t(surf.height()) * 4) {
        const Checkpoint& c = checkpoints_.back();
        std::copy(c.pixels.begin(), c.pixels.end(), surf.bytes());
        point0_ = c.chain[0], point1_ = c.chain[1], point2_ = c.chain[2], point3_ = c.chain[3];
        from = c.entries;
    } else {
        context_->clear(0, 0, 0, 0);
    }
    const double s = contentScaleFactor(), height = bounds().height();
    for (size_t k = from; k + 1 < m_LineArray_.size(); k += 2) {
        const auto pen = m_LineArray_[k].object<YmColor>();
        const pf::Value& points = m_LineArray_[k + 1];
        if (!pen || !points.isArray()) continue;
        context_->setPointSize(float(s * pen->pensize() * kPointScale));
        applyColour(pen->penColor);
        const pf::Array& xy = points.asArray();
        // Each step joins the previous x, y pair to this one: 6 numbers give 2 segments.
        for (size_t j = 2; j + 1 < xy.size(); j += 2) {
            const pf::gfx::Point a{xy[j - 2].toDouble(), height - xy[j - 1].toDouble()};
            const pf::gfx::Point b{xy[j].toDouble(), height - xy[j + 1].toDouble()};
            renderBezierLineFromPointToPointWithFlush(a, b, false);
        }
    }
    context_->present();
    // The replay leaves the context with the last stroke's pen, so the current one is put back for
    // the next touch.
    context_->setPointSize(float(s * strokeWidth_ * kPointScale));
    applyColour(penColor_);
}
