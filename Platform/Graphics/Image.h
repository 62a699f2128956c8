// An immutable picture: a stored bitmap with a scale (pixels per point), an orientation
// and, for stretchable images, cap widths. Decodes PNG, JPEG and GIF; encodes PNG and JPEG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/ImageOrientation.h"
#include "Platform/Graphics/Point.h"
#include "Platform/Graphics/Rect.h"
#include "Platform/Graphics/Size.h"

namespace pf::gfx {

enum class BlendMode;

class Image {
public:
    struct Impl;
    explicit Image(std::shared_ptr<const Impl> impl);

    // A file "name.png" is looked up as "name@2x.png" (scale 2) first. Nullptr when
    // the file is missing or is not a picture.
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path);
    static std::shared_ptr<Image> imageWithData(const std::vector<uint8_t>& data, double scale = 1.0);
    // Every frame of an animated GIF (one frame for other pictures) and the frame delays in seconds.
    static std::vector<std::shared_ptr<Image>> framesWithData(const std::vector<uint8_t>& data,
                                                              std::vector<double>* delays = nullptr);
    // The same stored bitmap shown with another scale and orientation.
    static std::shared_ptr<Image> imageWithImageScaleOrientation(const Image& bitmap, double scale,
                                                                 ImageOrientation orientation);
    // A picture over a copy of raw pixels: the 32-bit layouts of BitmapContext, or 24-bit
    // R G B (AlphaNone); nullptr for any other layout or too few bytes.
    static std::shared_ptr<Image> imageWithBitmapBytes(const std::vector<uint8_t>& bytes, int width, int height,
                                                       int bitsPerPixel, int bytesPerRow, uint32_t bitmapInfo);
    // The stored bitmap's pixels inside `from` (whole pixels within the bitmap) brought to
    // width x height (as shown) by averaging the area each new pixel covers, then turned upright
    // as `orientation` says; scale 1, orientation up, in the layout of an image context
    // (premultiplied alpha first, 32-bit little-endian). Null when `from` is empty or outside
    // the bitmap, or would be enlarged: enlarging is left to drawing.
    static std::shared_ptr<Image> imageWithAreaAverage(const Image& bitmap, const Rect& from, int width, int height,
                                                       ImageOrientation orientation);

    Size size() const;  // in points, as displayed
    double scale() const;
    ImageOrientation imageOrientation() const;
    int pixelWidth() const;  // of the stored bitmap
    int pixelHeight() const;
    uint32_t bitmapInfo() const;
    int bitsPerComponent() const { return 8; }
    int bitsPerPixel() const;

    // Stretchable copy: the column at leftCap and the row at topCap stretch (0 stretches
    // the whole image that way); the rest keeps its size.
    std::shared_ptr<Image> stretchableImageWithLeftCapWidthTopCapHeight(int leftCapWidth, int topCapHeight) const;
    int leftCapWidth() const;
    int topCapHeight() const;

    // The stored bitmap's pixels as drawing it unchanged into a BitmapContext of that 32-bit RGB
    // layout leaves them, rows without padding; empty for any other layout.
    std::vector<uint8_t> bitmapBytes(uint32_t bitmapInfo) const;

    std::vector<uint8_t> pngData() const;  // of the stored bitmap
    std::vector<uint8_t> jpegData(double quality) const;  // as displayed; quality 0…1

    // Drawing into the current context (Context::current()), upright in a context whose
    // y axis points down; stretchable images stretch between their caps.
    void drawAtPoint(Point p) const;
    void drawInRect(const Rect& rect) const;
    void drawInRectBlendModeAlpha(const Rect& rect, BlendMode mode, double alpha) const;
    void drawAsPatternInRect(const Rect& rect) const;

    // The displayed pixel at (x, y) (device pixels, origin top left) as 0xAARRGGBB, not premultiplied.
    uint32_t pixelARGB(int x, int y) const;

    const Impl& impl() const { return *d_; }

private:
    std::shared_ptr<const Impl> d_;
};

}  // namespace pf::gfx
