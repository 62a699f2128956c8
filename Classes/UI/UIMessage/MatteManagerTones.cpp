// The two steps that leave integer blending: the 1970s recolouring through hue, saturation
// and value, and the sketch's dodge over a box blur kept as running sums.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Classes/UI/UIMessage/MatteManager.h"

namespace {

// Hue and saturation (the value is taken from a table below).
struct Hsv {
    double h = 0;
    double s = 0;
};

// Inputs in the order blue, green, red. A grey gives saturation 0.08, not 0, which tints it.
Hsv toHsv(int c0, int c1, int c2) {
    const int max = std::max({c0, c1, c2}), min = std::min({c0, c1, c2});
    Hsv out;
    if (max == min) {
        out.s = double(0.08f);
        return out;
    }
    const double d = max - min;
    if (c0 == max) out.h = (c1 - c2) / d;
    else if (c1 == max) out.h = (c2 - c0) / d + 2;
    else out.h = (c0 - c1) / d + 4;
    out.h *= 60;
    if (out.h < 0) out.h += 360;
    out.s = d / max;
    return out;
}

uint8_t truncated(double x) { return uint8_t(std::clamp(int(std::trunc(x)), 0, 255)); }

constexpr int kBlurHalf = 14;
constexpr int kBlurSide = 2 * kBlurHalf + 1;
constexpr int kBlurArea = kBlurSide * kBlurSide;

constexpr MatteManager::Curve kSketch = {0, 2, 9, 21, 37, 56, 79, 103, 128, 152, 176, 199, 218, 234, 246, 253};

// Every pixel whose whole window lies inside the side x side square becomes its window's mean;
// the frame keeps the value it had. `src` is left as it was.
void boxBlur(const std::vector<uint8_t>& src, std::vector<uint8_t>& dst, int side) {
    if (side < kBlurSide) return;
    std::vector<int> columns(size_t(side), 0);
    for (int y = 0; y < kBlurSide; ++y)
        for (int x = 0; x < side; ++x) columns[size_t(x)] += src[size_t(y) * size_t(side) + size_t(x)];
    for (int y = kBlurHalf; y < side - kBlurHalf; ++y) {
        if (y > kBlurHalf) {
            const size_t out = size_t(y - kBlurHalf - 1) * size_t(side), in = size_t(y + kBlurHalf) * size_t(side);
            for (int x = 0; x < side; ++x) columns[size_t(x)] += src[in + size_t(x)] - src[out + size_t(x)];
        }
        int window = 0;
        for (int x = 0; x < kBlurSide; ++x) window += columns[size_t(x)];
        uint8_t* row = dst.data() + size_t(y) * size_t(side);
        for (int x = kBlurHalf;; ++x) {
            row[x] = uint8_t(window / kBlurArea);
            if (x + kBlurHalf + 1 >= side) break;
            window += columns[size_t(x + kBlurHalf + 1)] - columns[size_t(x - kBlurHalf)];
        }
    }
}


// V of a pixel by its largest colour: the value in single precision times 225.
const std::array<double, 256>& valueTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int max = 0; max < 256; ++max) t[size_t(max)] = std::min(255.0, double(float(max) / 255.0f) * 225);
        return t;
    }();
    return table;
}

}  // namespace

void MatteManager::recolour1970s(uint8_t* p, const uint8_t* mask) {
    // Only the picture's value counts; hue and saturation come from the mask.
    const double value = valueTable()[std::max({p[0], p[1], p[2]})];
    const Hsv tint = toHsv(mask[2], mask[1], mask[0]);
    const double s = tint.s;
    if (s == 0) {
        p[0] = p[1] = p[2] = truncated(value);
        return;
    }
    const int i = int(tint.h / 60);
    const double f = tint.h / 60 - i;
    const double pv = std::min(255.0, value * (1 - s)), qv = std::min(255.0, value * (1 - s * f)),
                 rv = std::min(255.0, value * (1 - s * (1 - f)));
    double c[3];
    switch (i) {
    case 0: c[0] = value, c[1] = rv, c[2] = pv; break;
    case 1: c[0] = qv, c[1] = value, c[2] = pv; break;
    case 2: c[0] = pv, c[1] = value, c[2] = rv; break;
    case 3: c[0] = pv, c[1] = qv, c[2] = value; break;
    case 4: c[0] = rv, c[1] = pv, c[2] = value; break;
    default: c[0] = value, c[1] = pv, c[2] = qv; break;
    }
    for (int k = 0; k < 3; ++k) p[k] = truncated(c[k]);
}

void MatteManager::sketch(uint8_t* px, size_t n, const Masks& masks) {
    const Table t = expandCurve(kSketch);
    const Pair dodge([&](int g, int blurred) { return t[std::min(255u, unsigned(g) * 255u / (256u - unsigned(blurred)))]; });
    const Pair darken([](int d, int m) { return (multiply(d, m) + d) * 50 / 100; });
    const Pair lighten([](int u, int m) { return (80 * screen(u, m) + 20 * u) / 100; });
    std::vector<uint8_t> grey(n), inverted(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = px + i * 4;
        grey[i] = uint8_t(std::min(255, (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100));
        inverted[i] = uint8_t(255 - grey[i]);
    }
    std::vector<uint8_t> blurred = inverted;
    boxBlur(inverted, blurred, int(std::sqrt(double(n))));
    for (size_t i = 0; i < n; ++i) {
        const uint8_t out = lighten(darken(dodge(grey[i], blurred[i]), masks[0][i * 4]), masks[1][i * 4]);
        px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = out;
    }
}
