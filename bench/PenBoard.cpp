// The paint board under a finger. Session draws 200 strokes of 100 moves each (1.5 points a
// move, the pen 4 points wide) on the drawing screen's 301 x 297 board, move by move, then
// undoes 10 strokes (each undo redraws every stroke left), then writes one character on the
// 294 x 200 inline board and captures its glyph. In the same run a plain loop stamps the same
// points (one a pixel along each move, as the board's straight runs do) into a bitmap with
// the brush sampled once per pixel beforehand: the floor. Counters: move_ms, undo_ms and
// capture_ms with their ratios to the floor's time for the same points: a move's segment, a
// redraw of every stroke left from nothing (the board redraws from the surface it kept before
// the nearest 32nd stroke), and, for the capture, stamping its character once. Goals: a move
// <= 1 ms, an undo's redraw <= 16 ms (a frame), a capture <= 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Core/Clock.h"
#include "Platform/Graphics/PaintTexture.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"

namespace {

using Clock = std::chrono::steady_clock;
using pf::gfx::Point;

constexpr int kStrokes = 200, kMoves = 100, kUndos = 10;
constexpr double kStep = 1.5;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The points of stroke k, in board points.
std::vector<Point> strokePoints(int k, double width, double height) {
    std::vector<Point> out;
    Point p{20.0 + (k * 37) % int(width - 40), 20.0 + (k * 53) % int(height - 40)};
    out.push_back(p);
    for (int i = 0; i < kMoves; ++i) {
        const double theta = k * 0.7 + i * 0.06;
        p = {std::clamp(p.x + kStep * std::cos(theta), 5.0, width - 5),
             std::clamp(p.y + kStep * std::sin(theta), 5.0, height - 5)};
        out.push_back(p);
    }
    return out;
}

class Finger {
public:
    explicit Finger(std::shared_ptr<pf::ui::Window> w) : window_(std::move(w)) {}
    void send(pf::ui::TouchPhase phase, Point p) {
        if (phase == pf::ui::TouchPhase::Began) touch_ = std::make_shared<pf::ui::Touch>();
        touch_->update(phase, p, pf::Clock::monotonic());
        window_->sendTouch(touch_);
    }

private:
    std::shared_ptr<pf::ui::Window> window_;
    std::shared_ptr<pf::ui::Touch> touch_;
};

// The plain loop: the brush's alpha per pixel of a point, premultiplied colour over the pixel.
class Floor {
public:
    Floor(int width, int height, const pf::gfx::PaintTexture& brush, int side) : w_(width), h_(height), side_(side) {
        pixels_.assign(size_t(width) * size_t(height) * 4, 0);
        mask_.resize(size_t(side) * size_t(side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const auto tx = pf::gfx::PaintTexture::tap((x + 0.5f) / side, brush.width());
                const auto ty = pf::gfx::PaintTexture::tap((y + 0.5f) / side, brush.height());
                mask_[size_t(y) * size_t(side) + size_t(x)] = uint16_t(brush.texel(tx.first, ty.first)[3] + 1);
            }
    }
    void clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }
    // One stamp a pixel from a to b (pixels), as a straight run.
    void run(Point a, Point b) {
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        const int n = d > 1 ? int(std::ceil(d)) : 1;
        for (int i = 0; i < n; ++i) stamp(int(a.x + (b.x - a.x) * i / n), int(a.y + (b.y - a.y) * i / n));
    }
    uint8_t checksum() const { return pixels_[pixels_.size() / 2]; }

private:
    void stamp(int cx, int cy) {
        const int x0 = cx - side_ / 2, y0 = cy - side_ / 2;
        for (int y = std::max(0, y0); y < std::min(h_, y0 + side_); ++y) {
            const uint16_t* m = &mask_[size_t(y - y0) * size_t(side_)];
            for (int x = std::max(0, x0); x < std::min(w_, x0 + side_); ++x) {
                uint8_t* d = &pixels_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
                const uint32_t a = m[x - x0], keep = 256 - a;
                d[0] = uint8_t((255 * a + d[0] * keep) >> 8);
                d[1] = uint8_t((8 * a + d[1] * keep) >> 8);
                d[2] = uint8_t((73 * a + d[2] * keep) >> 8);
                d[3] = uint8_t((255 * a + d[3] * keep) >> 8);
            }
        }
    }
    int w_, h_, side_;
    std::vector<uint8_t> pixels_;
    std::vector<uint16_t> mask_;
};

void Session(benchmark::State& state) {
    pf::Clock::useManual();
    auto window = std::make_shared<pf::ui::Window>(pf::ui::Screen::mainScreen().bounds());
    window->makeKeyAndVisible();
    const auto brushImage = ObrImagePool::defaultPool().IconImageForNameCache("doodle/Particle.png", false);
    if (!brushImage) {
        state.SkipWithError("no brush picture: set BREVIX_RESOURCES");
        return;
    }
    const pf::gfx::PaintTexture brush = pf::gfx::PaintTexture::withImage(*brushImage);
    const double s = pf::ui::Screen::mainScreen().scale();
    const int side = int(s * YmPaintBoard::kDefaultStrokeWidth * YmPaintBoard::kPointScale);
    const auto px = [s](Point p, double height) { return Point{p.x * s, (height - p.y) * s}; };
    double moveTime = 0, undoTime = 0, captureTime = 0, moveFloor = 0, undoFloor = 0, captureFloor = 0;
    size_t rounds = 0;
    uint8_t sink = 0;

    for (auto _ : state) {
        // Drawing: every move timed on its own.
        auto board = std::make_shared<YmPaintBoard>(pf::gfx::Rect{9.5, 47, 301, 297});
        board->setPenColor(pf::gfx::Color::colorWithRGB255(255, 8, 73));
        window->addSubview(board);
        board->layoutIfNeeded();
        const double W = board->frame().width(), H = board->frame().height();
        Finger finger(window);
        Floor floor(int(W * s), int(H * s), brush, side);
        std::vector<std::vector<Point>> strokes;
        for (int k = 0; k < kStrokes; ++k) strokes.push_back(strokePoints(k, W, H));
        for (const auto& points : strokes) {
            const auto w = [&](Point p) { return board->convertPointToView(p, window.get()); };
            finger.send(pf::ui::TouchPhase::Began, w(points[0]));
            for (size_t i = 1; i < points.size(); ++i) {
                const auto start = Clock::now();
                finger.send(pf::ui::TouchPhase::Moved, w(points[i]));
                moveTime += seconds(start);
            }
            finger.send(pf::ui::TouchPhase::Ended, w(points.back()));
        }
        const auto floorStart = Clock::now();
        for (const auto& points : strokes)
            for (size_t i = 1; i < points.size(); ++i) floor.run(px(points[i - 1], H), px(points[i], H));
        moveFloor += seconds(floorStart);
        sink ^= floor.checksum();

        // Undo: each redraws the strokes left.
        for (int u = 0; u < kUndos; ++u) {
            const auto start = Clock::now();
            board->eraseLastPolyLine();
            undoTime += seconds(start);
            const auto redraw = Clock::now();
            floor.clear();
            for (size_t k = 0; k + 1 + size_t(u) < strokes.size(); ++k)
                for (size_t i = 1; i < strokes[k].size(); ++i) floor.run(px(strokes[k][i - 1], H), px(strokes[k][i], H));
            undoFloor += seconds(redraw);
            sink ^= floor.checksum();
        }
        board->removeFromSuperview();

        // A character on the inline board, then its glyph.
        auto inline_ = std::make_shared<YmPaintBoard>(pf::gfx::Rect{13, 85, 294, 200});
        inline_->setM_width(40);
        inline_->setM_bwrite(true);
        window->addSubview(inline_);
        inline_->layoutIfNeeded();
        const auto character = strokePoints(7, 294, 200);
        const auto w = [&](Point p) { return inline_->convertPointToView(p, window.get()); };
        finger.send(pf::ui::TouchPhase::Began, w(character[0]));
        for (size_t i = 1; i < character.size(); ++i) finger.send(pf::ui::TouchPhase::Moved, w(character[i]));
        finger.send(pf::ui::TouchPhase::Ended, w(character.back()));
        pf::Data record;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(inline_->saveView(record));
        captureTime += seconds(start);
        Floor glyphFloor(int(294 * s), int(200 * s), brush, side);
        const auto stampStart = Clock::now();
        for (size_t i = 1; i < character.size(); ++i) glyphFloor.run(px(character[i - 1], 200), px(character[i], 200));
        captureFloor += seconds(stampStart);
        sink ^= glyphFloor.checksum();
        inline_->removeFromSuperview();
        ++rounds;
    }
    benchmark::DoNotOptimize(sink);
    const double moves = double(rounds) * kStrokes * kMoves, undos = double(rounds) * kUndos;
    state.counters["move_ms"] = moveTime / moves * 1e3;
    state.counters["move_x_floor"] = moveTime / moveFloor;
    state.counters["undo_ms"] = undoTime / undos * 1e3;
    state.counters["undo_x_floor"] = undoTime / undoFloor;
    state.counters["capture_ms"] = captureTime / double(rounds) * 1e3;
    state.counters["capture_x_floor"] = captureTime / captureFloor;
}
BENCHMARK(Session)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
