#include "Platform/Graphics/Image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <bit>
#include <cstring>

#include "Platform/Graphics/BitmapContext.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/QtBridge.h"

namespace pf::gfx {

static_assert(std::endian::native == std::endian::little, "stored pixels are read as little-endian words");

struct Image::Impl {
    QImage bitmap;
    double scale = 1.0;
    ImageOrientation orientation = ImageOrientation::Up;
    uint32_t bitmapInfo = BitmapInfo::AlphaPremultipliedFirst | BitmapInfo::ByteOrder32Little;
    int leftCap = 0;
    int topCap = 0;
    bool stretchable = false;
};

namespace {

uint32_t infoForDecoded(const QImage& img) {
    return img.hasAlphaChannel() ? BitmapInfo::AlphaPremultipliedLast : BitmapInfo::AlphaNoneSkipLast;
}

ImageOrientation orientationOf(QImageIOHandler::Transformations t) {
    using T = QImageIOHandler::Transformation;
    switch (int(t)) {
    case T::TransformationRotate180: return ImageOrientation::Down;
    case T::TransformationRotate270: return ImageOrientation::Left;
    case T::TransformationRotate90: return ImageOrientation::Right;
    case T::TransformationMirror: return ImageOrientation::UpMirrored;
    case T::TransformationFlip: return ImageOrientation::DownMirrored;
    case T::TransformationMirrorAndRotate90: return ImageOrientation::RightMirrored;
    case T::TransformationFlipAndRotate90: return ImageOrientation::LeftMirrored;
    default: return ImageOrientation::Up;
    }
}

std::shared_ptr<Image> decode(QIODevice* device, double scale) {
    QImageReader reader(device);
    reader.setAutoTransform(false);
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    auto impl = std::make_shared<Image::Impl>();
    impl->bitmapInfo = infoForDecoded(img);
    impl->orientation = orientationOf(reader.transformation());
    impl->bitmap = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    impl->scale = scale > 0 ? scale : 1.0;
    return std::make_shared<Image>(impl);
}

QByteArray bytesOf(const std::vector<uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

std::vector<uint8_t> encode(const QImage& img, const char* format, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    const QImage src = std::string(format) == "jpeg" ? img.convertToFormat(QImage::Format_RGB32) : img;
    if (!writer.write(src)) return {};
    return std::vector<uint8_t>(out.begin(), out.end());
}

}  // namespace

Image::Image(std::shared_ptr<const Impl> impl) : d_(std::move(impl)) {}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path) {
    for (const auto& c : ImageFile::candidatesFor(path)) {
        QFile f(QString::fromStdString(c.path));
        if (!f.open(QIODevice::ReadOnly)) continue;
        if (auto img = decode(&f, c.scale)) return img;
    }
    return nullptr;
}

std::shared_ptr<Image> Image::imageWithData(const std::vector<uint8_t>& data, double scale) {
    if (data.empty()) return nullptr;
    QByteArray bytes = bytesOf(data);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, scale);
}

std::vector<std::shared_ptr<Image>> Image::framesWithData(const std::vector<uint8_t>& data,
                                                          std::vector<double>* delays) {
    std::vector<std::shared_ptr<Image>> frames;
    if (delays) delays->clear();
    QByteArray bytes = bytesOf(data);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    for (int i = 0; i < 10000; ++i) {
        QImage img = reader.read();
        if (img.isNull()) break;
        frames.push_back(qt::makeImage(img.convertToFormat(QImage::Format_ARGB32_Premultiplied), 1.0,
                                       ImageOrientation::Up, infoForDecoded(img)));
        if (delays) delays->push_back(reader.nextImageDelay() / 1000.0);
        if (!reader.jumpToNextImage() && reader.imageCount() <= i + 1) break;
    }
    return frames;
}

std::shared_ptr<Image> Image::imageWithImageScaleOrientation(const Image& bitmap, double scale,
                                                             ImageOrientation orientation) {
    auto impl = std::make_shared<Impl>(*bitmap.d_);
    impl->scale = scale > 0 ? scale : 1.0;
    impl->orientation = orientation;
    impl->stretchable = false;
    impl->leftCap = impl->topCap = 0;
    return std::make_shared<Image>(impl);
}

std::shared_ptr<Image> Image::imageWithBitmapBytes(const std::vector<uint8_t>& bytes, int width, int height,
                                                  int bitsPerPixel, int bytesPerRow, uint32_t bitmapInfo) {
    if (width <= 0 || height <= 0 || bytesPerRow < width * bitsPerPixel / 8 ||
        bytes.size() < size_t(bytesPerRow) * size_t(height))
        return nullptr;
    if (bitsPerPixel == 24) {
        if ((bitmapInfo & BitmapInfo::AlphaInfoMask) != BitmapInfo::AlphaNone) return nullptr;
        auto impl = std::make_shared<Impl>();
        impl->bitmap = QImage(bytes.data(), width, height, bytesPerRow, QImage::Format_RGB888).copy();
        impl->bitmapInfo = bitmapInfo;
        return std::make_shared<Image>(impl);
    }
    if (bitsPerPixel != 32) return nullptr;
    std::vector<uint8_t> copy(bytes.begin(), bytes.begin() + ptrdiff_t(size_t(bytesPerRow) * size_t(height)));
    auto ctx = BitmapContext::create(copy.data(), width, height, 8, bytesPerRow, ColorSpace::DeviceRGB, bitmapInfo);
    return ctx ? ctx->makeImage() : nullptr;
}

Size Image::size() const {
    const double w = d_->bitmap.width() / d_->scale, h = d_->bitmap.height() / d_->scale;
    return isQuarterTurn(d_->orientation) ? Size{h, w} : Size{w, h};
}

double Image::scale() const { return d_->scale; }
ImageOrientation Image::imageOrientation() const { return d_->orientation; }
int Image::pixelWidth() const { return d_->bitmap.width(); }
int Image::pixelHeight() const { return d_->bitmap.height(); }
uint32_t Image::bitmapInfo() const { return d_->bitmapInfo; }
int Image::bitsPerPixel() const { return d_->bitmap.depth(); }
int Image::leftCapWidth() const { return d_->leftCap; }
int Image::topCapHeight() const { return d_->topCap; }

std::shared_ptr<Image> Image::stretchableImageWithLeftCapWidthTopCapHeight(int left, int top) const {
    auto impl = std::make_shared<Impl>(*d_);
    impl->leftCap = std::max(0, left);
    impl->topCap = std::max(0, top);
    impl->stretchable = true;
    return std::make_shared<Image>(impl);
}

namespace {

// How a stored premultiplied pixel (a << 24 | r << 16 | g << 8 | b) reads as a little-endian
// word of the layout's bytes; nothing for layouts that need drawing.
enum class WordOrder { Same, Swapped, RedBlue, RedBlueSwapped, None };

WordOrder wordOrderFor(uint32_t info, bool opaque) {
    const uint32_t alpha = info & BitmapInfo::AlphaInfoMask, order = info & BitmapInfo::ByteOrderMask;
    const bool little = order == BitmapInfo::ByteOrder32Little;
    if (!little && order != BitmapInfo::ByteOrderDefault && order != BitmapInfo::ByteOrder32Big) return WordOrder::None;
    // A skipped byte reads 0xFF, which only an opaque pixel's alpha matches.
    const bool skip = alpha == BitmapInfo::AlphaNoneSkipFirst || alpha == BitmapInfo::AlphaNoneSkipLast;
    if (skip && !opaque) return WordOrder::None;
    if (alpha == BitmapInfo::AlphaPremultipliedFirst || alpha == BitmapInfo::AlphaNoneSkipFirst)
        return little ? WordOrder::Same : WordOrder::Swapped;
    if (alpha == BitmapInfo::AlphaPremultipliedLast || alpha == BitmapInfo::AlphaNoneSkipLast)
        return little ? WordOrder::RedBlueSwapped : WordOrder::RedBlue;
    return WordOrder::None;
}

bool isOpaque(const QImage& bitmap) {
    const int w = bitmap.width(), h = bitmap.height();
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(bitmap.constScanLine(y));
        uint32_t all = 0xff000000u;
        for (int x = 0; x < w; ++x) all &= row[x];
        if (all != 0xff000000u) return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> Image::bitmapBytes(uint32_t bitmapInfo) const {
    const QImage& b = d_->bitmap;
    const int w = b.width(), h = b.height();
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    const uint32_t alpha = bitmapInfo & BitmapInfo::AlphaInfoMask;
    const bool skip = alpha == BitmapInfo::AlphaNoneSkipFirst || alpha == BitmapInfo::AlphaNoneSkipLast;
    const WordOrder order = b.format() == QImage::Format_ARGB32_Premultiplied
                                ? wordOrderFor(bitmapInfo, skip && isOpaque(b))
                                : WordOrder::None;
    if (order == WordOrder::None) {
        // Drawn, as the layout says.
        auto ctx = BitmapContext::create(out.data(), w, h, 8, w * 4, ColorSpace::DeviceRGB, bitmapInfo);
        if (!ctx || ctx->bitsPerPixel() != 32) return {};
        ctx->setBlendMode(BlendMode::Copy);
        ctx->drawImage({0, 0, double(w), double(h)}, *imageWithImageScaleOrientation(*this, 1, ImageOrientation::Up));
        return out;
    }
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        uint32_t* row = reinterpret_cast<uint32_t*>(out.data() + size_t(y) * size_t(w) * 4);
        switch (order) {
        case WordOrder::Same: std::memcpy(row, in, size_t(w) * 4); break;
        case WordOrder::Swapped:
            for (int x = 0; x < w; ++x) row[x] = __builtin_bswap32(in[x]);
            break;
        case WordOrder::RedBlue:
            for (int x = 0; x < w; ++x) row[x] = (in[x] & 0xff00ff00u) | (in[x] >> 16 & 0xffu) | (in[x] & 0xffu) << 16;
            break;
        default:
            for (int x = 0; x < w; ++x)
                row[x] = __builtin_bswap32((in[x] & 0xff00ff00u) | (in[x] >> 16 & 0xffu) | (in[x] & 0xffu) << 16);
            break;
        }
    }
    return out;
}

std::vector<uint8_t> Image::pngData() const { return encode(d_->bitmap, "png", -1); }

std::vector<uint8_t> Image::jpegData(double quality) const {
    return encode(qt::orientedBitmap(*this), "jpeg", int(std::clamp(quality, 0.0, 1.0) * 100 + 0.5));
}

void Image::drawAtPoint(Point p) const { drawInRect(Rect(p, size())); }

void Image::drawInRect(const Rect& rect) const {
    if (Context* ctx = Context::current()) ctx->drawImageUpright(rect, *this);
}

void Image::drawInRectBlendModeAlpha(const Rect& rect, BlendMode mode, double alpha) const {
    Context* ctx = Context::current();
    if (!ctx) return;
    ctx->saveGState();
    ctx->setBlendMode(mode);
    ctx->setAlpha(alpha);
    ctx->drawImageUpright(rect, *this);
    ctx->restoreGState();
}

void Image::drawAsPatternInRect(const Rect& rect) const {
    Context* ctx = Context::current();
    if (!ctx) return;
    ctx->saveGState();
    ctx->setFillColor(Color::colorWithPatternImage(std::make_shared<Image>(d_)));
    ctx->fillRect(rect);
    ctx->restoreGState();
}

uint32_t Image::pixelARGB(int x, int y) const {
    const QImage img = qt::orientedBitmap(*this);
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0;
    return img.pixelColor(x, y).rgba();
}

namespace qt {

const QImage& bitmap(const Image& image) { return image.impl().bitmap; }

QImage orientedBitmap(const Image& image) {
    const QImage& b = image.impl().bitmap;
    QTransform t;
    bool mirror = false;
    switch (image.impl().orientation) {
    case ImageOrientation::Up: return b;
    case ImageOrientation::Down: t.rotate(180); break;
    case ImageOrientation::Left: t.rotate(-90); break;
    case ImageOrientation::Right: t.rotate(90); break;
    case ImageOrientation::UpMirrored: mirror = true; break;
    case ImageOrientation::DownMirrored: mirror = true; t.rotate(180); break;
    case ImageOrientation::LeftMirrored: mirror = true; t.rotate(-90); break;
    case ImageOrientation::RightMirrored: mirror = true; t.rotate(90); break;
    }
    QImage src = mirror ? b.mirrored(true, false) : b;
    return src.transformed(t);
}

std::shared_ptr<Image> makeImage(QImage bitmap, double scale, ImageOrientation orientation, uint32_t bitmapInfo) {
    auto impl = std::make_shared<Image::Impl>();
    impl->bitmap = std::move(bitmap);
    impl->scale = scale > 0 ? scale : 1.0;
    impl->orientation = orientation;
    if (bitmapInfo != 0) impl->bitmapInfo = bitmapInfo;
    return std::make_shared<Image>(impl);
}

}  // namespace qt
}  // namespace pf::gfx
