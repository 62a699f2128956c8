// Qt side of the graphics module, for Platform code only (the renderer and the host):
// the system's code never includes this header.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>

#include "Platform/Graphics/AffineTransform.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/ImageOrientation.h"

namespace pf::gfx {
class Context;
class Font;
class Image;
class Path;
}  // namespace pf::gfx

namespace pf::gfx::qt {

// Creates the process's QGuiApplication (offscreen unless a platform was chosen) when
// none exists yet: fonts and text layout need one.
void ensureGuiApplication();

// 72 dots per inch, so that one font point is one unit of user space.
void setPointDpi(QImage& image);
// A 1 x 1 image at that resolution: fonts and text layouts measure against it.
const QPaintDevice& measureDevice();
// A device image of `size` pixels at that resolution, filled with `fill`.
QImage makeDeviceImage(QSize size, const QColor& fill = Qt::transparent);

QPainterPath toQPainterPath(const Path& path);
QTransform toQTransform(const AffineTransform& t);
AffineTransform fromQTransform(const QTransform& t);
QColor toQColor(const Color& c);
QFont toQFont(const Font& font);
// The text as the font can draw it: a character that neither the font nor any of its fallbacks
// has becomes the geta mark, a visible stand-in, instead of an empty box. UTF-16 lengths stay
// (a mark for a surrogate pair carries a zero-width joiner), so ranges into the text still hold.
QString drawableText(const QString& text, const QFont& font);

// The stored bitmap of an image, and the bitmap as displayed (orientation applied).
const QImage& bitmap(const Image& image);
QImage orientedBitmap(const Image& image);
std::shared_ptr<Image> makeImage(QImage bitmap, double scale = 1.0,
                                 ImageOrientation orientation = ImageOrientation::Up, uint32_t bitmapInfo = 0);

// A context drawing with `painter` (whose device is `size` device pixels and whose
// transform maps the context's default user space to the device). The painter must
// outlive the context.
std::unique_ptr<Context> contextOnPainter(QPainter& painter, bool yUp, double scale);

// Runs `op` on the context's painter with the context's alpha, blend mode and shadow.
void paint(Context& ctx, const std::function<void(QPainter&)>& op);
// The fill colour of the context's current graphics state (string drawing uses it).
Color fillColor(const Context& ctx);

}  // namespace pf::gfx::qt
