#pragma once
// The twelve photo filters. A run copies a picture of 32-bit little-endian words with alpha
// first (bytes blue, green, red, alpha), passes every pixel through the filter's fixed
// pipeline of tone curves, mask blends, constant colours and, for some, a grey, colour or blur
// step, and builds a new picture of the same layout; alpha stays. Masks are resource pictures
// read as bytes red, green, blue, x, one mask pixel per picture pixel, so a mask that is
// missing or not of the picture's size fails the run; their bytes are made once and kept while
// the image pool keeps the mask. Every run keeps its own curve tables and
// buffers: runs on several threads at once never share scratch state (the black and white and
// sketch filters' fixed tables are made once and only read after). The kernels are in
// MatteManagerKernels.cpp, the 1970s recolouring and the sketch in MatteManagerTones.cpp.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"

// The filters' pixel loops are built for AVX2 beside the plain build, and the loader picks the one
// the processor runs; integer and double steps give the same bytes in both. ThreadSanitizer's
// instrumented loader hook would run before its runtime is set up, so its build has no clones.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define MATTE_VECTOR_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define MATTE_VECTOR_CLONES
#endif

namespace pf::gfx {
class Image;
}

class MatteManager : public pf::Object {
public:
    static constexpr int kFilterCount = 12;
    static constexpr int kMaxMasks = 3;

    struct Pixels {
        pf::Data bytes;  // 4 per pixel, rows without padding
        int width = 0;
        int height = 0;
    };
    using Masks = std::array<const uint8_t*, kMaxMasks>;

    // The filtered picture, or null when the picture is refused, the filter is not 0-11 or
    // one of its masks is missing or of another size.
    static std::shared_ptr<pf::gfx::Image> processImageWithMatte(const pf::gfx::Image& image, int filter);
    // 32 bits per pixel, alpha first (premultiplied, plain or skipped), 32-bit little-endian
    // (or 0x7000) byte order.
    static bool imageCheckedForFilter(const pf::gfx::Image& image);
    // The resource picture's pixels, bytes red, green, blue and a fourth; nothing when missing.
    static std::optional<Pixels> loadImageNamed(const std::string& name);
    // The file names of the filter's masks, in order.
    static std::vector<std::string> maskNamesForFilter(int filter);
    // Runs the filter's kernel in place over `count` pixels with its masks (each of `count`
    // pixels; unused ones may be null). False for a filter outside 0-11.
    static bool processPixels(int filter, uint8_t* bgra, size_t count, const Masks& masks);

    static MatteManager& shareManager();
    static void releaseManager();
    // Kept for its callers; it makes no picture.
    std::shared_ptr<pf::gfx::Image> process360ImageWithMatte(const pf::gfx::Image& image, int filter);

    // The 256-entry table of a 16-point tone curve.
    using Curve = std::array<uint8_t, 16>;
    using Table = std::array<uint8_t, 256>;
    static Table expandCurve(const Curve& points);
    // The steps the kernels share; a is the picture-side value, both are bytes. A product of two
    // bytes fits 16 bits, and saying so lets the pixel loops vectorise on 16-bit lanes.
    static uint16_t screen(uint16_t a, uint16_t b) { return uint16_t(255 - (uint16_t((255 - a) * (255 - b)) >> 8)); }
    static uint16_t multiply(uint16_t a, uint16_t b) { return uint16_t(a * b) >> 8; }
    // Above 128 the overlay is the multiply's mirror image: 255 - x is x ^ 255 for bytes.
    static uint16_t overlay(uint16_t a, uint16_t b) {
        const uint16_t flip = a <= 128 ? 0 : 255;
        return uint16_t(std::min<uint16_t>(uint16_t((a ^ flip) * (b ^ flip)) >> 7, 255) ^ flip);
    }
    static int exclusion(int a, int b) { return std::clamp(a + b - ((a * b) >> 7), 0, 255); }
    // x / by for x a product of two bytes and by 1-256, in single precision so that it
    // vectorises: the quotient is below 2^16, where rounding stays under 2^-9, nearer than any
    // remainder's 1/256 brings it to the next whole number.
    static int quotient(int x, int by) { return int(float(x) / float(by)); }
    static int burn(int a, int b) {
        const int q = 255 - quotient((255 - a) * 255, b + (b == 0));
        return q & -int(q > 0 && b != 0);
    }

    // Two filters' kernels (MatteManagerTones.cpp).
    static void seventies(uint8_t* bgra, size_t count, const Masks& masks);
    static void sketch(uint8_t* bgra, size_t count, const Masks& masks);
};
