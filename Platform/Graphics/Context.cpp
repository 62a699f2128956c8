#include "Platform/Graphics/Context.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Platform/Graphics/ContextImpl.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/QtBridge.h"

namespace pf::gfx {

namespace {

thread_local std::vector<Context*> contextStack;

QPainter::CompositionMode compositionOf(BlendMode m) {
    using C = QPainter::CompositionMode;
    switch (m) {
    case BlendMode::Normal: return C::CompositionMode_SourceOver;
    case BlendMode::Multiply: return C::CompositionMode_Multiply;
    case BlendMode::Screen: return C::CompositionMode_Screen;
    case BlendMode::Overlay: return C::CompositionMode_Overlay;
    case BlendMode::Darken: return C::CompositionMode_Darken;
    case BlendMode::Lighten: return C::CompositionMode_Lighten;
    case BlendMode::ColorDodge: return C::CompositionMode_ColorDodge;
    case BlendMode::ColorBurn: return C::CompositionMode_ColorBurn;
    case BlendMode::SoftLight: return C::CompositionMode_SoftLight;
    case BlendMode::HardLight: return C::CompositionMode_HardLight;
    case BlendMode::Difference: return C::CompositionMode_Difference;
    case BlendMode::Exclusion: return C::CompositionMode_Exclusion;
    case BlendMode::Clear: return C::CompositionMode_Clear;
    case BlendMode::Copy: return C::CompositionMode_Source;
    case BlendMode::SourceIn: return C::CompositionMode_SourceIn;
    case BlendMode::SourceOut: return C::CompositionMode_SourceOut;
    case BlendMode::SourceAtop: return C::CompositionMode_SourceAtop;
    case BlendMode::DestinationOver: return C::CompositionMode_DestinationOver;
    case BlendMode::DestinationIn: return C::CompositionMode_DestinationIn;
    case BlendMode::DestinationOut: return C::CompositionMode_DestinationOut;
    case BlendMode::DestinationAtop: return C::CompositionMode_DestinationAtop;
    case BlendMode::XOR: return C::CompositionMode_Xor;
    case BlendMode::PlusLighter: return C::CompositionMode_Plus;
    }
    return C::CompositionMode_SourceOver;
}

// Three box blurs approximate a gaussian of sigma = radius / 2.
void blurAlpha(std::vector<float>& a, int w, int h, double radius) {
    const int r = std::max(1, int(std::lround(radius / 2.0 * 0.94)));
    std::vector<float> tmp(a.size());
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& { return horizontal ? src[size_t(l) * w + i] : src[size_t(i) * w + l]; };
            auto out = [&](int i) -> float& { return horizontal ? dst[size_t(l) * w + i] : dst[size_t(i) * w + l]; };
            double sum = 0;
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0;
            for (int i = 0; i < n; ++i) {
                out(i) = float(sum / (2 * r + 1));
                const int add = i + r + 1, sub = i - r;
                if (add < n) sum += at(add);
                if (sub >= 0) sum -= at(sub);
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(a, tmp, true);
        pass(tmp, a, false);
    }
}

// Copies transform and clip of `from` to a painter on a new device of the same size.
void copyPainterState(const QPainter& from, QPainter& to) {
    if (from.hasClipping()) {
        const QPainterPath clip = from.worldTransform().map(from.clipPath());
        to.setClipPath(clip);
    }
    to.setWorldTransform(from.worldTransform());
    to.setRenderHints(from.renderHints());
}

QBrush brushOf(const Color& c, const QTransform& world) {
    if (const auto& pattern = c.patternImage()) {
        QBrush b(qt::orientedBitmap(*pattern));
        const double s = 1.0 / pattern->scale();
        b.setTransform(QTransform::fromScale(s, s) * world);
        return b;
    }
    return QBrush(qt::toQColor(c));
}

}  // namespace

// ---- Impl ----

void Context::Impl::attach(QImage* device, QTransform baseT, bool yUpSpace, double scale) {
    ownedPainter = std::make_unique<QPainter>(device);
    base = ownedPainter.get();
    baseTransform = baseT;
    base->setWorldTransform(baseT);
    base->setRenderHint(QPainter::Antialiasing, true);
    base->setRenderHint(QPainter::SmoothPixmapTransform, true);
    yUp = yUpSpace;
    baseScale = scale;
}

QSize Context::Impl::deviceSize() const {
    const QPaintDevice* dev = base->device();
    return QSize(dev->width(), dev->height());
}

void Context::Impl::setupPainterState(QPainter& q) const {
    q.setOpacity(std::clamp(st.alpha, 0.0, 1.0));
    q.setCompositionMode(compositionOf(st.blend));
    q.setRenderHint(QPainter::Antialiasing, st.antialias);
    q.setRenderHint(QPainter::TextAntialiasing, st.antialias);
    q.setRenderHint(QPainter::SmoothPixmapTransform, st.interpolation != InterpolationQuality::None);
}

void Context::Impl::pushLayer(bool isMask) {
    ContextLayer layer;
    layer.image = std::make_unique<QImage>(qt::makeDeviceImage(deviceSize()));
    layer.painter = std::make_unique<QPainter>(layer.image.get());
    copyPainterState(p(), *layer.painter);
    layer.isMask = isMask;
    layer.outer = st;
    layers.push_back(std::move(layer));
}

void Context::Impl::popLayer() {
    ContextLayer layer = std::move(layers.back());
    layers.pop_back();
    if (layer.isMask) {
        QPainter& lp = *layer.painter;
        lp.save();
        lp.setClipping(false);
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp.setOpacity(1);
        lp.setWorldTransform(layer.maskTransform);
        lp.drawImage(QPointF(0, 0), layer.mask);
        lp.restore();
    }
    layer.painter->end();
    const QImage content = *layer.image;
    if (layer.isMask) {
        QPainter& q = p();
        q.save();
        q.resetTransform();
        q.setOpacity(1);
        q.setCompositionMode(QPainter::CompositionMode_SourceOver);
        q.drawImage(QPointF(0, 0), content);
        q.restore();
        return;
    }
    // A transparency layer composites with the alpha, blend mode and shadow it began with.
    const GState inner = st;
    st.alpha = layer.outer.alpha;
    st.blend = layer.outer.blend;
    st.shadowOffset = layer.outer.shadowOffset;
    st.shadowBlur = layer.outer.shadowBlur;
    st.shadowColor = layer.outer.shadowColor;
    paint([&](QPainter& q) {
        q.save();
        q.resetTransform();
        q.drawImage(QPointF(0, 0), content);
        q.restore();
    });
    st.alpha = inner.alpha;
    st.blend = inner.blend;
    st.shadowOffset = inner.shadowOffset;
    st.shadowBlur = inner.shadowBlur;
    st.shadowColor = inner.shadowColor;
}

void Context::Impl::paintShadow(QPainter& q, const std::function<void(QPainter&)>& op) {
    const QSize size = deviceSize();
    QImage tmp = qt::makeDeviceImage(size);
    {
        QPainter tp(&tmp);
        tp.setWorldTransform(q.worldTransform());
        tp.setRenderHints(q.renderHints());
        op(tp);
    }
    const int w = size.width(), h = size.height();
    std::vector<float> a(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(tmp.constScanLine(y));
        for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = qAlpha(line[x]) / 255.0f;
    }
    const double blur = st.shadowBlur * baseScale;
    if (blur > 0) blurAlpha(a, w, h, blur);
    const Color& c = st.shadowColor;
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(tmp.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double al = a[size_t(y) * w + x] * c.alpha();
            line[x] = qRgba(int(c.red() * al * 255 + 0.5), int(c.green() * al * 255 + 0.5),
                            int(c.blue() * al * 255 + 0.5), int(al * 255 + 0.5));
        }
    }
    const QPointF off = baseTransform.map(QPointF(st.shadowOffset.width, st.shadowOffset.height)) -
                        baseTransform.map(QPointF(0, 0));
    q.save();
    q.resetTransform();
    q.drawImage(off, tmp);
    q.restore();
}

void Context::Impl::paint(const std::function<void(QPainter&)>& op) {
    if (swapBytes) swapBytes(true);
    QPainter& q = p();
    setupPainterState(q);
    const bool shadow = st.shadowColor.alpha() > 0 &&
                        (st.shadowBlur > 0 || st.shadowOffset.width != 0 || st.shadowOffset.height != 0);
    if (shadow) paintShadow(q, op);
    op(q);
    if (swapBytes) swapBytes(false);
}

// ---- Context ----

Context::Context(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}

Context::~Context() {
    while (!d_->layers.empty()) d_->popLayer();
    if (d_->ownedPainter) d_->ownedPainter->end();
    std::erase(contextStack, this);
}

Context* Context::current() { return contextStack.empty() ? nullptr : contextStack.back(); }
void Context::pushContext(Context* ctx) { contextStack.push_back(ctx); }
void Context::popContext() {
    if (!contextStack.empty()) contextStack.pop_back();
}

void Context::saveGState() {
    GState s = d_->st;
    s.layerDepth = d_->layers.size();
    d_->saved.push_back(s);
    d_->p().save();
}

void Context::restoreGState() {
    if (d_->saved.empty()) return;
    const GState s = d_->saved.back();
    d_->saved.pop_back();
    while (d_->layers.size() > s.layerDepth) d_->popLayer();
    d_->p().restore();
    d_->st = s;
}

void Context::translateCTM(double tx, double ty) { d_->p().translate(tx, ty); }
void Context::scaleCTM(double sx, double sy) { d_->p().scale(sx, sy); }
void Context::rotateCTM(double r) { d_->p().rotate(r * 180.0 / M_PI); }
void Context::concatCTM(const AffineTransform& t) {
    d_->p().setWorldTransform(qt::toQTransform(t) * d_->p().worldTransform());
}
AffineTransform Context::getCTM() const {
    return qt::fromQTransform(d_->p().worldTransform() * d_->baseTransform.inverted());
}

namespace {
QPointF dev(const Context::Impl& d, double x, double y) { return d.p().worldTransform().map(QPointF(x, y)); }
}  // namespace

void Context::beginPath() { d_->path = QPainterPath(); }
void Context::moveToPoint(double x, double y) { d_->path.moveTo(dev(*d_, x, y)); }
void Context::addLineToPoint(double x, double y) { d_->path.lineTo(dev(*d_, x, y)); }
void Context::addCurveToPoint(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    d_->path.cubicTo(dev(*d_, c1x, c1y), dev(*d_, c2x, c2y), dev(*d_, x, y));
}
void Context::addQuadCurveToPoint(double cx, double cy, double x, double y) {
    d_->path.quadTo(dev(*d_, cx, cy), dev(*d_, x, y));
}
void Context::addPath(const Path& path) {
    d_->path.addPath(d_->p().worldTransform().map(qt::toQPainterPath(path)));
}
void Context::addRect(const Rect& r) {
    Path p;
    p.addRect(r);
    addPath(p);
}
void Context::addEllipseInRect(const Rect& r) {
    Path p;
    p.addEllipseInRect(r);
    addPath(p);
}
void Context::addArc(double x, double y, double radius, double start, double end, int clockwise) {
    Path p;
    const QPointF cur = d_->p().worldTransform().inverted().map(d_->path.currentPosition());
    if (d_->path.elementCount() > 0) p.moveToPoint({cur.x(), cur.y()});
    p.addArc({x, y}, radius, start, end, clockwise != 0);
    if (d_->path.elementCount() > 0) {
        // Continue the current sub-path instead of starting a new one.
        QPainterPath q = d_->p().worldTransform().map(qt::toQPainterPath(p));
        for (int i = 1; i < q.elementCount(); ++i) {
            const auto e = q.elementAt(i);
            if (e.isLineTo()) d_->path.lineTo(e.x, e.y);
            else if (e.isCurveTo()) {
                const auto c2 = q.elementAt(i + 1), to = q.elementAt(i + 2);
                d_->path.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(to.x, to.y));
                i += 2;
            }
        }
    } else {
        addPath(p);
    }
}
void Context::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
    const QPointF cur = d_->p().worldTransform().inverted().map(d_->path.currentPosition());
    Path p;
    if (d_->path.elementCount() > 0) p.moveToPoint({cur.x(), cur.y()});
    p.addArcToPoint({x1, y1}, {x2, y2}, radius);
    const QPainterPath q = d_->p().worldTransform().map(qt::toQPainterPath(p));
    const int first = d_->path.elementCount() > 0 ? 1 : 0;
    for (int i = first; i < q.elementCount(); ++i) {
        const auto e = q.elementAt(i);
        if (e.isMoveTo()) d_->path.moveTo(e.x, e.y);
        else if (e.isLineTo()) d_->path.lineTo(e.x, e.y);
        else if (e.isCurveTo()) {
            const auto c2 = q.elementAt(i + 1), to = q.elementAt(i + 2);
            d_->path.cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(to.x, to.y));
            i += 2;
        }
    }
}
void Context::closePath() { d_->path.closeSubpath(); }
bool Context::isPathEmpty() const { return d_->path.elementCount() == 0; }
Point Context::getPathCurrentPoint() const {
    const QPointF p = d_->p().worldTransform().inverted().map(d_->path.currentPosition());
    return {p.x(), p.y()};
}
Rect Context::getPathBoundingBox() const {
    if (isPathEmpty()) return Rect::null();
    const QRectF r = d_->p().worldTransform().inverted().map(d_->path).boundingRect();
    return Rect(r.x(), r.y(), r.width(), r.height());
}
Path Context::copyPath() const {
    const QPainterPath q = d_->p().worldTransform().inverted().map(d_->path);
    Path out;
    for (int i = 0; i < q.elementCount(); ++i) {
        const auto e = q.elementAt(i);
        if (e.isMoveTo()) out.moveToPoint({e.x, e.y});
        else if (e.isLineTo()) out.addLineToPoint({e.x, e.y});
        else if (e.isCurveTo()) {
            const auto c2 = q.elementAt(i + 1), to = q.elementAt(i + 2);
            out.addCurveToPoint({e.x, e.y}, {c2.x, c2.y}, {to.x, to.y});
            i += 2;
        }
    }
    return out;
}

void Context::drawPath(PathDrawingMode mode) {
    QPainterPath path = d_->path;
    d_->path = QPainterPath();
    const bool fill = mode != PathDrawingMode::Stroke;
    const bool stroke = mode == PathDrawingMode::Stroke || mode == PathDrawingMode::FillStroke ||
                        mode == PathDrawingMode::EOFillStroke;
    path.setFillRule(mode == PathDrawingMode::EOFill || mode == PathDrawingMode::EOFillStroke ? Qt::OddEvenFill
                                                                                               : Qt::WindingFill);
    const GState& st = d_->st;
    d_->paint([&](QPainter& q) {
        bool invertible = false;
        const QTransform inv = q.worldTransform().inverted(&invertible);
        if (!invertible) return;
        const QPainterPath user = inv.map(path);
        if (fill) q.fillPath(user, brushOf(st.fill, q.worldTransform()));
        if (stroke && st.lineWidth > 0) {
            QPen pen(brushOf(st.stroke, q.worldTransform()), st.lineWidth);
            pen.setCapStyle(st.cap == LineCap::Round ? Qt::RoundCap : st.cap == LineCap::Square ? Qt::SquareCap
                                                                                                 : Qt::FlatCap);
            pen.setJoinStyle(st.join == LineJoin::Round ? Qt::RoundJoin : st.join == LineJoin::Bevel ? Qt::BevelJoin
                                                                                                      : Qt::MiterJoin);
            pen.setMiterLimit(st.miterLimit / 2);
            if (!st.dash.empty()) {
                QList<qreal> pattern;
                for (double v : st.dash) pattern.append(std::max(v, 1e-3) / st.lineWidth);
                if (pattern.size() % 2) pattern.append(pattern);
                pen.setDashPattern(pattern);
                pen.setDashOffset(st.dashPhase / st.lineWidth);
            }
            q.strokePath(user, pen);
        }
    });
}

void Context::fillPath() { drawPath(PathDrawingMode::Fill); }
void Context::eoFillPath() { drawPath(PathDrawingMode::EOFill); }
void Context::strokePath() { drawPath(PathDrawingMode::Stroke); }

namespace {
// Draws a shape built on the spot, leaving the path the caller is building as it was.
void drawShape(Context& c, PathDrawingMode mode, const std::function<void()>& build) {
    const QPainterPath keep = c.impl().path;
    c.beginPath();
    build();
    c.drawPath(mode);
    c.impl().path = keep;
}
}  // namespace

void Context::fillRect(const Rect& r) {
    drawShape(*this, PathDrawingMode::Fill, [&] { addRect(r); });
}

void Context::strokeRect(const Rect& r) {
    drawShape(*this, PathDrawingMode::Stroke, [&] { addRect(r); });
}

void Context::strokeRectWithWidth(const Rect& r, double width) {
    saveGState();
    setLineWidth(width);
    strokeRect(r);
    restoreGState();
}

void Context::clearRect(const Rect& r) {
    if (d_->swapBytes) d_->swapBytes(true);
    QPainter& q = d_->p();
    q.save();
    q.setCompositionMode(QPainter::CompositionMode_Clear);
    q.setOpacity(1);
    q.fillRect(QRectF(r.x(), r.y(), r.width(), r.height()), Qt::transparent);
    q.restore();
    if (d_->swapBytes) d_->swapBytes(false);
}

void Context::fillEllipseInRect(const Rect& r) {
    drawShape(*this, PathDrawingMode::Fill, [&] { addEllipseInRect(r); });
}

void Context::strokeEllipseInRect(const Rect& r) {
    drawShape(*this, PathDrawingMode::Stroke, [&] { addEllipseInRect(r); });
}

void Context::strokeLineSegments(const std::vector<Point>& pts) {
    drawShape(*this, PathDrawingMode::Stroke, [&] {
        for (size_t i = 0; i + 1 < pts.size(); i += 2) {
            moveToPoint(pts[i].x, pts[i].y);
            addLineToPoint(pts[i + 1].x, pts[i + 1].y);
        }
    });
}

namespace {
// Narrows the clip to the current path (kept in device space) and consumes the path.
void clipToPath(Context::Impl& d, Qt::FillRule rule) {
    QPainterPath path = d.path;
    path.setFillRule(rule);
    d.path = QPainterPath();
    QPainter& q = d.p();
    const QTransform world = q.worldTransform();
    q.resetTransform();
    q.setClipPath(path, q.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    q.setWorldTransform(world);
}
}  // namespace

void Context::clip() { clipToPath(*d_, Qt::WindingFill); }

void Context::eoClip() { clipToPath(*d_, Qt::OddEvenFill); }

void Context::clipToRect(const Rect& r) {
    const QPainterPath keep = d_->path;
    beginPath();
    addRect(r);
    clip();
    d_->path = keep;
}

void Context::clipToMask(const Rect& r, const Image& mask) {
    const QImage& src = qt::bitmap(mask);
    if (src.isNull() || r.width() == 0 || r.height() == 0) return;
    QImage alpha(src.size(), QImage::Format_ARGB32_Premultiplied);
    const bool useAlpha = src.hasAlphaChannel() && src.format() != QImage::Format_Grayscale8;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb px = src.pixel(x, y);
            const int a = useAlpha ? qAlpha(px) : qGray(px);
            alpha.setPixel(x, y, qRgba(0, 0, 0, a));
        }
    d_->pushLayer(true);
    ContextLayer& layer = d_->layers.back();
    layer.mask = alpha;
    const QTransform place(r.width() / src.width(), 0, 0, -r.height() / src.height(), r.x(), r.y() + r.height());
    layer.maskTransform = place * layer.painter->worldTransform();
}

Rect Context::getClipBoundingBox() const {
    const QPainter& q = d_->p();
    const QTransform inv = q.worldTransform().inverted();
    QRectF r = q.hasClipping() ? q.clipBoundingRect()
                               : inv.mapRect(QRectF(QPointF(0, 0), QSizeF(d_->deviceSize())));
    return Rect(r.x(), r.y(), r.width(), r.height());
}

void Context::setFillColor(const Color& c) { d_->st.fill = c; }
void Context::setStrokeColor(const Color& c) { d_->st.stroke = c; }
void Context::setLineWidth(double w) { d_->st.lineWidth = w; }
void Context::setLineCap(LineCap cap) { d_->st.cap = cap; }
void Context::setLineJoin(LineJoin join) { d_->st.join = join; }
void Context::setMiterLimit(double limit) { d_->st.miterLimit = limit; }
void Context::setLineDash(double phase, const std::vector<double>& lengths) {
    d_->st.dashPhase = phase;
    d_->st.dash = lengths;
}
void Context::setAlpha(double alpha) { d_->st.alpha = std::clamp(alpha, 0.0, 1.0); }
void Context::setBlendMode(BlendMode mode) { d_->st.blend = mode; }
void Context::setShadow(Size offset, double blur) { setShadowWithColor(offset, blur, Color(0, 0, 0, 1.0 / 3)); }
void Context::setShadowWithColor(Size offset, double blur, const Color& color) {
    d_->st.shadowOffset = offset;
    d_->st.shadowBlur = std::max(0.0, blur);
    d_->st.shadowColor = color;
}
void Context::setShouldAntialias(bool on) { d_->st.antialias = on; }
void Context::setInterpolationQuality(InterpolationQuality q) { d_->st.interpolation = q; }
void Context::setTextMatrix(const AffineTransform& t) { d_->st.textMatrix = t; }
AffineTransform Context::getTextMatrix() const { return d_->st.textMatrix; }

void Context::beginTransparencyLayer() {
    d_->pushLayer(false);
    d_->st.alpha = 1;
    d_->st.blend = BlendMode::Normal;
    d_->st.shadowColor = Color::clearColor();
    d_->st.shadowBlur = 0;
    d_->st.shadowOffset = {};
}

void Context::endTransparencyLayer() {
    // Mask clips set inside the layer end with it.
    while (!d_->layers.empty() && d_->layers.back().isMask) d_->popLayer();
    if (!d_->layers.empty()) d_->popLayer();
}

namespace {
QGradientStops stopsOf(const Gradient& g) {
    QGradientStops stops;
    for (size_t i = 0; i < g.colors().size(); ++i)
        stops.append({std::clamp(g.locations()[i], 0.0, 1.0), qt::toQColor(g.colors()[i])});
    return stops;
}
}  // namespace

void Context::drawLinearGradient(const Gradient& g, Point s, Point e, uint32_t options) {
    if (g.colors().empty()) return;
    d_->paint([&](QPainter& q) {
        QLinearGradient lg(QPointF(s.x, s.y), QPointF(e.x, e.y));
        lg.setStops(stopsOf(g));
        const double dx = e.x - s.x, dy = e.y - s.y, len = std::hypot(dx, dy);
        if (len == 0) return;
        const QPointF dir(dx / len, dy / len), n(-dir.y(), dir.x());
        const double big = 1e5;
        const QPointF a = QPointF(s.x, s.y) - ((options & GradientDrawing::DrawsBeforeStartLocation) ? dir * big : QPointF());
        const QPointF b = QPointF(e.x, e.y) + ((options & GradientDrawing::DrawsAfterEndLocation) ? dir * big : QPointF());
        QPolygonF band({a + n * big, b + n * big, b - n * big, a - n * big});
        q.setPen(Qt::NoPen);
        q.setBrush(lg);
        q.drawPolygon(band);
    });
}

void Context::drawRadialGradient(const Gradient& g, Point sc, double sr, Point ec, double er, uint32_t options) {
    if (g.colors().empty()) return;
    d_->paint([&](QPainter& q) {
        QRadialGradient rg(QPointF(ec.x, ec.y), er, QPointF(sc.x, sc.y), sr);
        rg.setStops(stopsOf(g));
        QPainterPath region;
        if (options & GradientDrawing::DrawsAfterEndLocation) region.addRect(QRectF(-1e5, -1e5, 2e5, 2e5));
        else region.addEllipse(QPointF(ec.x, ec.y), er, er);
        if (!(options & GradientDrawing::DrawsBeforeStartLocation) && sr > 0) {
            QPainterPath inner;
            inner.addEllipse(QPointF(sc.x, sc.y), sr, sr);
            region = region.subtracted(inner);
        }
        q.fillPath(region, rg);
    });
}

void Context::drawImage(const Rect& r, const Image& image) {
    const QImage& src = qt::bitmap(image);
    if (src.isNull() || src.width() == 0 || src.height() == 0) return;
    const QTransform place(r.width() / src.width(), 0, 0, -r.height() / src.height(), r.x(), r.y() + r.height());
    d_->paint([&](QPainter& q) {
        q.save();
        q.setWorldTransform(place * q.worldTransform());
        q.drawImage(QPointF(0, 0), src);
        q.restore();
    });
}

void Context::drawTiledImage(const Rect& tile, const Image& image) {
    const QImage& src = qt::bitmap(image);
    if (src.isNull() || tile.width() <= 0 || tile.height() <= 0) return;
    d_->paint([&](QPainter& q) {
        QBrush b(src);
        const QTransform place(tile.width() / src.width(), 0, 0, -tile.height() / src.height(), tile.x(),
                               tile.y() + tile.height());
        b.setTransform(place);
        q.fillRect(QRectF(-1e5, -1e5, 2e5, 2e5), b);
    });
}

void Context::drawImageUpright(const Rect& r, const Image& image) {
    const QImage src = qt::orientedBitmap(image);
    if (src.isNull()) return;
    const double s = image.scale();
    const double w = src.width(), h = src.height();
    const double lc = image.leftCapWidth() * s, tc = image.topCapHeight() * s;
    const bool stretch = lc > 0 || tc > 0;
    d_->paint([&](QPainter& q) {
        if (!stretch) {
            q.drawImage(QRectF(r.x(), r.y(), r.width(), r.height()), src, QRectF(0, 0, w, h));
            return;
        }
        // Caps keep their size; the one-pixel column and row after them stretch.
        const double sl = lc, sr = lc > 0 ? std::max(0.0, w - lc - 1) : 0;
        const double st = tc, sb = tc > 0 ? std::max(0.0, h - tc - 1) : 0;
        const double dl = std::min(sl / s, r.width()), dr = std::min(sr / s, std::max(0.0, r.width() - dl));
        const double dt = std::min(st / s, r.height()), db = std::min(sb / s, std::max(0.0, r.height() - dt));
        const double sx[4] = {0, sl, w - sr, w}, sy[4] = {0, st, h - sb, h};
        double dx[4] = {r.x(), r.x() + dl, r.x() + r.width() - dr, r.x() + r.width()};
        double dy[4] = {r.y(), r.y() + dt, r.y() + r.height() - db, r.y() + r.height()};
        // Inner seams on whole device pixels: two pieces meeting inside a pixel leave a pale line.
        const QTransform m = q.worldTransform();
        if (m.type() <= QTransform::TxScale && m.m11() > 0 && m.m22() != 0) {
            for (int k : {1, 2}) {
                dx[k] = (std::round(dx[k] * m.m11() + m.dx()) - m.dx()) / m.m11();
                dy[k] = (std::round(dy[k] * m.m22() + m.dy()) - m.dy()) / m.m22();
            }
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const QRectF source(sx[j], sy[i], sx[j + 1] - sx[j], sy[i + 1] - sy[i]);
                const QRectF target(dx[j], dy[i], dx[j + 1] - dx[j], dy[i + 1] - dy[i]);
                if (source.width() <= 0 || source.height() <= 0 || target.width() <= 0 || target.height() <= 0) continue;
                q.drawImage(target, src, source);
            }
    });
}

// ---- Qt bridge parts that need the internals ----

namespace qt {

std::unique_ptr<Context> contextOnPainter(QPainter& painter, bool yUp, double scale) {
    auto impl = std::make_unique<Context::Impl>();
    impl->base = &painter;
    impl->baseTransform = painter.worldTransform();
    impl->yUp = yUp;
    impl->baseScale = scale;
    return std::make_unique<Context>(std::move(impl));
}

void paint(Context& ctx, const std::function<void(QPainter&)>& op) { ctx.impl().paint(op); }

Color fillColor(const Context& ctx) { return ctx.impl().st.fill; }

}  // namespace qt
}  // namespace pf::gfx
