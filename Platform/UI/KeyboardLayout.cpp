#include "Platform/UI/KeyboardLayout.h"

#include <cctype>

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/StringDrawing.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Touch.h"

namespace pf::ui {

using namespace gfx;

namespace {

using Kind = KeyboardKey::Kind;

struct Cap {
    KeyboardKey key;
    double width = 1;  // in columns
};
using Row = std::vector<Cap>;

Cap character(const std::string& title, std::string text, double width = 1) {
    KeyboardKey k;
    k.title = title;
    k.text = std::move(text);
    return {k, width};
}
Cap symbol(const std::string& s, double width = 1) { return character(s, s, width); }
Cap function(Kind kind, const std::string& title, double width) {
    KeyboardKey k;
    k.kind = kind;
    k.title = title;
    return {k, width};
}
Cap more(const std::string& title, KeyboardPlane target, double width) {
    Cap c = function(Kind::More, title, width);
    c.key.target = target;
    return c;
}

Row letterRow(const std::string& letters) {
    Row row;
    for (char c : letters) row.push_back(character(std::string(1, char(std::toupper(c))), std::string(1, c)));
    return row;
}

std::string returnTitle(ReturnKeyType t) {
    switch (t) {
    case ReturnKeyType::Go: return "Go";
    case ReturnKeyType::Search: return "Search";
    case ReturnKeyType::Send: return "Send";
    case ReturnKeyType::Done: return "Done";
    case ReturnKeyType::Next: return "Next";
    case ReturnKeyType::Join: return "Join";
    default: return "return";
    }
}

bool isPad(KeyboardPlane p) {
    return p == KeyboardPlane::PhoneDigits || p == KeyboardPlane::NumberPad || p == KeyboardPlane::PhonePad;
}

KeyboardPlane firstPlane(KeyboardType t) {
    switch (t) {
    case KeyboardType::NumberPad: return KeyboardPlane::NumberPad;
    case KeyboardType::PhonePad: return KeyboardPlane::PhonePad;
    case KeyboardType::NumbersAndPunctuation: return KeyboardPlane::NumbersAndPunctuation;
    default: return KeyboardPlane::Letters;
    }
}

std::vector<Row> rowsOf(KeyboardPlane plane, KeyboardType type, ReturnKeyType returnKey) {
    const Cap space = function(Kind::Space, "", 5);
    const Cap enter = function(Kind::Return, returnTitle(returnKey), 3);
    const Cap backspace = function(Kind::Backspace, "⌫", isPad(plane) ? 1 : 1.5);
    const std::vector<Row> digits = {{symbol("1"), symbol("2"), symbol("3")},
                                     {symbol("4"), symbol("5"), symbol("6")},
                                     {symbol("7"), symbol("8"), symbol("9")}};
    switch (plane) {
    case KeyboardPlane::Letters: {
        // The name-and-phone pad's digits are a telephone keypad.
        const KeyboardPlane numbers = type == KeyboardType::NamePhonePad ? KeyboardPlane::PhoneDigits
                                                                         : KeyboardPlane::NumbersAndPunctuation;
        Row third = letterRow("zxcvbnm");
        third.insert(third.begin(), function(Kind::Shift, "⇧", 1.5));
        third.push_back(backspace);
        // An address's "@" and "." sit beside a narrower space bar, as on the phone.
        Row bottom = type == KeyboardType::EmailAddress
                         ? Row{more("123", numbers, 2), symbol("@"), function(Kind::Space, "", 3), symbol("."), enter}
                         : Row{more("123", numbers, 2), space, enter};
        return {letterRow("qwertyuiop"), letterRow("asdfghjkl"), third, bottom};
    }
    case KeyboardPlane::NumbersAndPunctuation: {
        Row first, second, third;
        for (const char* s : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) first.push_back(symbol(s));
        for (const char* s : {"-", "/", ":", ";", "(", ")", "$", "&", "@", "\""}) second.push_back(symbol(s));
        for (const char* s : {".", ",", "?", "!", "'"}) third.push_back(symbol(s, 1.4));
        third.push_back(backspace);
        return {first, second, third, {more("ABC", KeyboardPlane::Letters, 2), space, enter}};
    }
    case KeyboardPlane::PhoneDigits: {
        auto rows = digits;
        rows.push_back({more("ABC", KeyboardPlane::Letters, 1), symbol("0"), backspace});
        return rows;
    }
    case KeyboardPlane::NumberPad: {
        auto rows = digits;
        rows.push_back({function(Kind::Spacer, "", 1), symbol("0"), backspace});
        return rows;
    }
    case KeyboardPlane::PhonePad: {
        auto rows = digits;
        rows.push_back({symbol("+"), symbol("0"), backspace});
        return rows;
    }
    }
    return {};
}

}  // namespace

void KeyboardLayout::setKeyboardType(KeyboardType type) {
    type_ = type;
    plane_ = firstPlane(type);
    shifted_ = false;
    setNeedsDisplay();
}

void KeyboardLayout::setReturnKeyType(ReturnKeyType type) {
    returnKey_ = type;
    setNeedsDisplay();
}

std::vector<KeyboardKey> KeyboardLayout::keys() const {
    const auto rows = rowsOf(plane_, type_, returnKey_);
    const Rect b = bounds();
    const double columns = isPad(plane_) ? 3 : 10;
    const double unit = (b.width() - 6) / columns;
    const double rowHeight = rows.empty() ? 0 : b.height() / double(rows.size());
    std::vector<KeyboardKey> out;
    for (size_t r = 0; r < rows.size(); ++r) {
        double total = 0;
        for (const auto& cap : rows[r]) total += cap.width;
        double x = b.x() + 3 + (b.width() - 6 - unit * total) / 2;
        for (const auto& cap : rows[r]) {
            KeyboardKey key = cap.key;
            key.frame = Rect(x, b.y() + double(r) * rowHeight, unit * cap.width, rowHeight);
            x += unit * cap.width;
            out.push_back(std::move(key));
        }
    }
    return out;
}

std::optional<KeyboardKey> KeyboardLayout::findLeftMoreKey() const {
    for (auto& key : keys())
        if (key.kind == Kind::More) return key;
    return std::nullopt;
}

std::optional<KeyboardKey> KeyboardLayout::keyAtPoint(Point p) const {
    for (auto& key : keys())
        if (key.frame.containsPoint(p)) return key;
    return std::nullopt;
}

void KeyboardLayout::simulateTouch(Point p) {
    const auto key = keyAtPoint(p);
    if (!key) return;
    auto responder = Responder::firstResponder();
    switch (key->kind) {
    case Kind::Character: {
        std::string text = key->text;
        if (shifted_)
            for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
        shifted_ = false;
        if (responder) responder->insertText(text);
        break;
    }
    case Kind::Shift: shifted_ = !shifted_; break;
    case Kind::Backspace:
        if (responder) responder->keyPressed("Backspace");
        break;
    case Kind::Space:
        if (responder) responder->insertText(" ");
        break;
    case Kind::Return:
        if (responder) responder->keyPressed("Return");
        break;
    case Kind::More:
        plane_ = key->target;
        shifted_ = false;
        break;
    case Kind::Spacer: return;
    }
    setNeedsDisplay();
}

void KeyboardLayout::touchesEndedWithEvent(const TouchSet& touches, const Event&) {
    if (touches.empty()) return;
    const Point p = (*touches.begin())->locationInView(this);
    if (bounds().containsPoint(p)) simulateTouch(p);
}

void KeyboardLayout::drawRect(const Rect&) {
    Context* ctx = Context::current();
    const bool pad = isPad(plane_);
    auto font = Font::systemFontOfSize(pad ? 24 : 18);
    auto smallFont = Font::systemFontOfSize(14);
    for (const auto& key : keys()) {
        if (key.kind == Kind::Spacer) continue;
        const Rect cap = key.frame.insetBy(3, 5);
        Path p;
        p.addRoundedRect(cap, 5);
        ctx->addPath(p);
        const bool plain = key.kind == Kind::Character || key.kind == Kind::Space ||
                           (key.kind == Kind::Shift && shifted_);
        ctx->setFillColor(plain ? Color::whiteColor() : Color::colorWithRGB255(172, 177, 187));
        ctx->fillPath();
        ctx->setFillColor(Color::blackColor());
        auto f = key.title.size() > 3 ? smallFont : font;
        StringDrawing::drawInRectWithFontLineBreakModeAlignment(
            key.title, Rect(cap.x(), cap.midY() - f->lineHeight() / 2, cap.width(), f->lineHeight()), *f,
            LineBreakMode::Clip, TextAlignment::Center);
    }
}

}  // namespace pf::ui
