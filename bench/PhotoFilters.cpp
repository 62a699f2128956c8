// The photo filters. Kernel/N runs filter N in place over a 1600 x 1200 picture with masks of
// that size (the sketch over its 1200 x 1200 square, since it blurs a square) and, right after
// each run, a plain per-pixel loop over the same pixels with one table look-up per colour byte;
// x_floor = kernel time / loop time, goal 3 for every filter. Preview/N is what one tap costs
// on the filter screen: filter N over the screen's 640 x 640 square with the bundled masks, as
// its filter thread runs it; goal 8 ms, half a frame. Cut is what the screen does once for all
// twelve: the centred square of a 1600 x 1200 photo brought to 640 x 640.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Classes/Common/Extension/UIImageScale.h"
#include "Classes/UI/UIMessage/MatteManager.h"
#include "Classes/UI/UIMessage/PnImageFilterViewController.h"
#include "Platform/Graphics/BitmapInfo.h"
#include "Platform/Graphics/Image.h"
#include "bench/SideBySide.h"

namespace {

constexpr uint32_t kLayout = pf::gfx::BitmapInfo::ByteOrder32Little | pf::gfx::BitmapInfo::AlphaPremultipliedFirst;

std::vector<uint8_t> noise(size_t bytes, uint32_t seed) {
    std::vector<uint8_t> out(bytes);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    return out;
}

struct Pictures {
    std::vector<uint8_t> picture;
    std::vector<std::vector<uint8_t>> masks;
    size_t pixels = 0;
};

const Pictures& pictures(int filter) {
    static Pictures wide, square;
    Pictures& p = filter == 8 ? square : wide;
    if (p.pixels == 0) {
        p.pixels = filter == 8 ? size_t(1200) * 1200 : size_t(1600) * 1200;
        p.picture = noise(p.pixels * 4, 1);
        for (uint32_t n = 0; n < MatteManager::kMaxMasks; ++n) p.masks.push_back(noise(p.pixels * 4, 7 + n));
    }
    return p;
}

// The plain loop over `pixels`: one table look-up per colour byte.
void plainLoop(std::vector<uint8_t>& bytes, size_t pixels) {
    static const MatteManager::Table table = [] {
        MatteManager::Table t;
        for (int i = 0; i < 256; ++i) t[size_t(i)] = uint8_t(255 - i);
        return t;
    }();
    uint8_t* p = bytes.data();
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        p[0] = table[p[0]];
        p[1] = table[p[1]];
        p[2] = table[p[2]];
    }
    benchmark::ClobberMemory();
}

void Kernel(benchmark::State& state) {
    const int filter = int(state.range(0));
    const Pictures& source = pictures(filter);
    std::vector<uint8_t> work = source.picture, plain = source.picture;
    const MatteManager::Masks masks{source.masks[0].data(), source.masks[1].data(), source.masks[2].data()};
    benchsupport::SideBySide sides("floor");
    for (auto _ : state) {
        // Every run filters the same picture, not the last run's result.
        std::copy(source.picture.begin(), source.picture.end(), work.begin());
        sides.step(
            state,
            [&] {
                MatteManager::processPixels(filter, work.data(), source.pixels, masks);
                benchmark::ClobberMemory();
            },
            [&] { plainLoop(plain, source.pixels); });
    }
    sides.report(state);
}

std::shared_ptr<pf::gfx::Image> photo() {
    return pf::gfx::Image::imageWithBitmapBytes(noise(size_t(1600) * 1200 * 4, 3), 1600, 1200, 32, 1600 * 4, kLayout);
}

void Preview(benchmark::State& state) {
    const int tag = int(state.range(0)) + 1;
    const auto shown = photo();
    // The screen cuts the square once, when it loads; the masks stay in the image pool.
    const std::shared_ptr<const pf::gfx::Image> square = shown ? UIImageScale::cropAndResizeImage(*shown) : nullptr;
    if (!square || !PnImageFilterViewController::processImageInBackgroundThread(square, tag)) {
        state.SkipWithError("the filter made nothing: are the bundle's masks there?");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PnImageFilterViewController::processImageInBackgroundThread(square, tag));
}

void Cut(benchmark::State& state) {
    const auto shown = photo();
    for (auto _ : state) benchmark::DoNotOptimize(UIImageScale::cropAndResizeImage(*shown));
}

}  // namespace

BENCHMARK(Kernel)
    ->DenseRange(0, MatteManager::kFilterCount - 1)
    ->ArgName("filter")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Preview)->DenseRange(0, MatteManager::kFilterCount - 1)->ArgName("filter")->Unit(benchmark::kMillisecond);
BENCHMARK(Cut)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
