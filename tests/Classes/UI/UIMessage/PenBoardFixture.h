// What the tests of the paint board and the pen screens share: a finger that draws strokes
// through the key window, and reading the board's pixels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "Classes/UI/UIMessage/YmPaintBoard.h"
#include "Platform/Core/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/testing/UITesting.h"
#include "tests/Classes/UI/UIMessage/ChatBarsTestSupport.h"

namespace penboard {

namespace ut = pf::ui::testing;
using pf::gfx::Point;

// A stroke through the points (in the view's coordinates), each move a frame apart.
inline void stroke(const std::shared_ptr<pf::ui::Window>& window, const pf::ui::View& view,
                   std::initializer_list<Point> points) {
    chatbars::Finger finger(window);
    const auto toWindow = [&](Point p) { return view.convertPointToView(p, window.get()); };
    auto it = points.begin();
    finger.down(toWindow(*it));
    Point last = *it;
    for (++it; it != points.end(); ++it) {
        ut::advance(0.016);
        finger.move(toWindow(*it));
        last = *it;
    }
    finger.up(toWindow(last));
}

// The same stroke as a finger draws it: a move every few points along each segment.
inline void fingerStroke(const std::shared_ptr<pf::ui::Window>& window, const pf::ui::View& view,
                         std::initializer_list<Point> corners) {
    chatbars::Finger finger(window);
    const auto toWindow = [&](Point p) { return view.convertPointToView(p, window.get()); };
    auto it = corners.begin();
    finger.down(toWindow(*it));
    Point last = *it;
    for (++it; it != corners.end(); ++it) {
        const int steps = std::max(1, int(std::hypot(it->x - last.x, it->y - last.y) / 5));
        for (int i = 1; i <= steps; ++i) {
            ut::advance(0.016);
            finger.move(toWindow({last.x + (it->x - last.x) * i / steps, last.y + (it->y - last.y) * i / steps}));
        }
        last = *it;
    }
    finger.up(toWindow(last));
}

// The alpha of the board's snapshot at a point of the board (0 ... 255).
inline int inkAt(const YmPaintBoard& board, Point p) {
    const auto shot = board.snapshot();
    if (!shot) return -1;
    return int(shot->pixelARGB(int(p.x * shot->scale()), int(p.y * shot->scale())) >> 24);
}

// Whether a pixel (0xAARRGGBB) is the colour (0xRRGGBB) within the rounding of 8-bit blending.
inline bool nearColour(uint32_t argb, uint32_t rgb) {
    for (int k = 0; k < 24; k += 8)
        if (std::abs(int((argb >> k) & 0xFF) - int((rgb >> k) & 0xFF)) > 2) return false;
    return true;
}

// Pixels of the snapshot with any ink.
inline int inkPixels(const YmPaintBoard& board) {
    const auto shot = board.snapshot();
    int n = 0;
    for (int y = 0; shot && y < shot->pixelHeight(); ++y)
        for (int x = 0; x < shot->pixelWidth(); ++x) n += (shot->pixelARGB(x, y) >> 24) != 0;
    return n;
}

}  // namespace penboard
