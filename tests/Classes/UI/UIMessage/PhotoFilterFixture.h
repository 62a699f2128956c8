// Synthetic pictures and masks for the photo filters: pictures in the filters' layout (bytes
// blue, green, red, alpha) and masks written as lossless files under a resource folder of the
// test's own, named as the filters expect them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/UIMessage/MatteManager.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Image.h"
#include "tests/support/TestEnvironment.h"

namespace photofilter {

constexpr uint32_t kFilterLayout = pf::gfx::BitmapInfo::ByteOrder32Little | pf::gfx::BitmapInfo::AlphaPremultipliedFirst;

// Bytes of a picture or mask, 4 per pixel.
using Bytes = std::vector<uint8_t>;

// A small deterministic generator, so every run sees the same pictures.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed) {}
    uint8_t next() {
        s_ = s_ * 1664525u + 1013904223u;
        return uint8_t(s_ >> 24);
    }

private:
    uint32_t s_;
};

// Opaque picture bytes: noise, with grey pixels of the telling values first.
inline Bytes pictureBytes(int side, uint32_t seed) {
    Noise noise(seed);
    Bytes b(size_t(side) * size_t(side) * 4);
    const uint8_t telling[] = {0, 1, 100, 128, 129, 239, 240, 255, 16, 15};
    for (size_t i = 0; i < b.size() / 4; ++i) {
        for (int k = 0; k < 3; ++k) b[i * 4 + size_t(k)] = i < std::size(telling) ? telling[i] : noise.next();
        b[i * 4 + 3] = 255;
    }
    return b;
}

// Mask bytes (red, green, blue, x): noise, with black, mid-grey and white pixels at the start
// and a grey run from pixel 10 on.
inline Bytes maskBytes(int side, uint32_t seed) {
    Noise noise(seed);
    Bytes b(size_t(side) * size_t(side) * 4);
    for (size_t i = 0; i < b.size() / 4; ++i) {
        const uint8_t grey = i % 3 == 0 ? 0 : i % 3 == 1 ? 128 : 255;
        for (int k = 0; k < 3; ++k) b[i * 4 + size_t(k)] = i < 10 ? grey : i < 14 ? 128 : noise.next();
        b[i * 4 + 3] = 255;
    }
    return b;
}

inline std::shared_ptr<pf::gfx::Image> picture(const Bytes& bytes, int width, int height,
                                               uint32_t layout = kFilterLayout) {
    return pf::gfx::Image::imageWithBitmapBytes(bytes, width, height, 32, width * 4, layout);
}

// A photo with something to see: red across, green down, a blue disc in the middle.
inline std::shared_ptr<pf::gfx::Image> samplePhoto(int width, int height) {
    Bytes b(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            const int dx = x - width / 2, dy = y - height / 2, r = std::min(width, height) / 4;
            p[0] = dx * dx + dy * dy < r * r ? 230 : 40;
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t(x * 255 / width);
            p[3] = 255;
        }
    return picture(b, width, height);
}

// The picture's pixels read back as blue, green, red, alpha.
inline Bytes bytesOf(const pf::gfx::Image& image) {
    Bytes out;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const uint32_t argb = image.pixelARGB(x, y);
            out.insert(out.end(), {uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16), uint8_t(argb >> 24)});
        }
    return out;
}

// Points the bundle at a resource folder of the test's own and restores it afterwards.
class PhotoFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = pf::Bundle::resourcePath();
        resources_ = testsupport::homePath() + "/resources";
        pf::Files::createDirectories(folder());
        pf::Bundle::setResourcePath(resources_);
    }
    void TearDown() override { pf::Bundle::setResourcePath(previous_); }

    std::string folder() const { return resources_ + "/resource/icon/CameraAndFilter"; }
    // Written as PNG (lossless) under the mask's own name; the decoder goes by the content.
    void writeMask(const std::string& name, const Bytes& rgbx, int side) {
        auto image = pf::gfx::Image::imageWithBitmapBytes(
            rgbx, side, side, 32, side * 4, pf::gfx::BitmapInfo::ByteOrder32Big | pf::gfx::BitmapInfo::AlphaNoneSkipLast);
        ASSERT_TRUE(image);
        ASSERT_TRUE(pf::Files::writeAtomically(folder() + "/" + name, image->pngData()));
    }
    // Every mask of the filter, seeded by its position; returns them in order.
    std::vector<Bytes> writeMasks(int filter, int side, uint32_t seed) {
        std::vector<Bytes> masks;
        for (const std::string& name : MatteManager::maskNamesForFilter(filter)) {
            masks.push_back(maskBytes(side, seed + uint32_t(masks.size()) * 977));
            writeMask(name, masks.back(), side);
        }
        return masks;
    }

    std::string previous_, resources_;
};

}  // namespace photofilter
