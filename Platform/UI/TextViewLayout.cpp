#include "Platform/UI/TextViewLayout.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Text.h"

namespace pf::ui {

namespace {

// UTF-16 unit boundaries that do not split a surrogate pair.
bool isTrail(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 units in the first prefix measured of a word: most words are shorter.
constexpr int64_t kFirstProbe = 16;

}  // namespace

TextViewLayout::TextViewLayout(const std::string& text, std::shared_ptr<gfx::Font> font, double width)
    : font_(std::move(font)), lineHeight_(std::ceil(font_->lineHeight())) {
    const std::u16string u = Text::toUtf16(text);
    const int64_t n = int64_t(u.size());
    auto widthOf = [&](int64_t a, int64_t b) {
        return font_->widthOfString(Text::fromUtf16(std::u16string_view(u).substr(size_t(a), size_t(b - a))));
    };
    // Widths grow with the text measured, so a word is checked by doubling prefixes and a break
    // inside one is found by halving: a long word (a run of Chinese, a link) costs about one
    // line's measuring, not the rest of its paragraph's, and typing into it stays linear.
    auto wholeChar = [&](int64_t c, int64_t b) { return c < b && isTrail(u[size_t(c)]) ? c + 1 : c; };
    // Whether [a, b) fits, [a, known) fitting already.
    auto fits = [&](int64_t a, int64_t known, int64_t b) {
        for (int64_t step = kFirstProbe;; step *= 2) {
            const int64_t c = wholeChar(std::min(known + step, b), b);
            if (widthOf(a, c) > width) return false;
            if (c >= b) return true;
        }
    };
    // The end of the longest run from a within b that fits, one character at least.
    auto longestFit = [&](int64_t a, int64_t b) {
        int64_t good = wholeChar(a + 1, b), bad = b + 1;
        for (int64_t step = kFirstProbe; good < b; step *= 2) {
            const int64_t c = wholeChar(std::min(good + step, b), b);
            if (widthOf(a, c) > width) {
                bad = c;
                break;
            }
            good = c;
        }
        while (bad <= b && bad - good > 1) {
            const int64_t mid = wholeChar(good + (bad - good) / 2, b);
            if (mid >= bad) break;
            (widthOf(a, mid) <= width ? good : bad) = mid;
        }
        return good;
    };
    auto push = [&](int64_t a, int64_t b) {
        lines_.push_back({{a, b - a}, Text::fromUtf16(std::u16string_view(u).substr(size_t(a), size_t(b - a)))});
    };
    int64_t p = 0;
    while (true) {
        int64_t end = p;
        while (end < n && u[size_t(end)] != u'\n') ++end;
        // Wrap [p, end): take words while the line, without its trailing spaces, fits.
        int64_t start = p;
        while (true) {
            int64_t cut = start, scan = start;
            while (scan < end) {
                int64_t wordEnd = scan;
                while (wordEnd < end && u[size_t(wordEnd)] == u' ') ++wordEnd;
                while (wordEnd < end && u[size_t(wordEnd)] != u' ') ++wordEnd;
                if (width > 0 && !fits(start, cut, wordEnd)) break;
                scan = cut = wordEnd;
            }
            if (cut == start && scan < end) {
                // One word wider than the line: break between characters, at least one.
                cut = longestFit(start, end);
            }
            if (scan >= end) cut = end;
            // Spaces after the cut stay on this line, as the phone's text views keep them.
            while (cut < end && u[size_t(cut)] == u' ') ++cut;
            push(start, cut);
            if (cut >= end) break;
            start = cut;
        }
        if (end >= n) break;
        p = end + 1;  // past the line feed
    }
}

size_t TextViewLayout::lineOfIndex(int64_t index) const {
    for (size_t i = 0; i + 1 < lines_.size(); ++i)
        if (index < lines_[i + 1].range.location) return i;
    return lines_.empty() ? 0 : lines_.size() - 1;
}

double TextViewLayout::xOfIndex(size_t line, int64_t index) const {
    if (line >= lines_.size()) return 0;
    const Line& l = lines_[line];
    const int64_t k = std::clamp<int64_t>(index - l.range.location, 0, l.range.length);
    return font_->widthOfString(Text::utf16Substring(l.text, 0, size_t(k)));
}

int64_t TextViewLayout::indexAtX(size_t line, double x) const {
    if (line >= lines_.size()) return 0;
    const Line& l = lines_[line];
    const std::u16string u = Text::toUtf16(l.text);
    int64_t best = 0;
    double bestDistance = std::abs(x);
    for (int64_t k = 1; k <= int64_t(u.size()); ++k) {
        if (k < int64_t(u.size()) && isTrail(u[size_t(k)])) continue;
        const double d = std::abs(font_->widthOfString(Text::fromUtf16(std::u16string_view(u).substr(0, size_t(k)))) - x);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    // A caret never sits after the spaces that end a wrapped line: that place is the next line's start.
    const bool wrapped = line + 1 < lines_.size() && lines_[line + 1].range.location == l.range.end();
    if (wrapped && best == l.range.length && best > 0) --best;
    return l.range.location + best;
}

}  // namespace pf::ui
