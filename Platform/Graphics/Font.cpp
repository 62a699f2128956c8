#include "Platform/Graphics/Font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <optional>

#include "Platform/Graphics/QtBridge.h"

namespace pf::gfx {

struct Font::Impl {
    std::string name;
    std::string family;
    double size = 14;
    bool bold = false;
    QFont qfont;
    double capHeight = 0;
    double xHeight = 0;
};

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::shared_ptr<Font> make(const std::string& name, double size) {
    qt::ensureGuiApplication();
    const std::string n = lower(name);
    auto impl = std::make_shared<Font::Impl>();
    impl->name = name;
    impl->size = size > 0 ? size : Font::systemFontSize();
    QString family = "Noto Sans CJK SC";
    impl->family = "Helvetica";
    if (has(n, "courier") || has(n, "menlo") || has(n, "mono")) {
        family = "Noto Sans Mono CJK SC";
        impl->family = "Courier";
    } else if (has(n, "georgia") || has(n, "times") || has(n, "palatino") || has(n, "serif") || has(n, "song")) {
        family = "Noto Serif CJK SC";
        impl->family = "Times New Roman";
    }
    QFont f(family);
    f.setFamilies({family, "Noto Color Emoji", "HanaMinB"});
    f.setPointSizeF(impl->size);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (has(n, "bold") || has(n, "heavy") || has(n, "black")) {
        f.setWeight(QFont::Bold);
        impl->bold = true;
    } else if (has(n, "medium")) {
        f.setWeight(QFont::Medium);
    } else if (has(n, "light") || has(n, "thin")) {
        f.setWeight(QFont::Light);
    }
    if (has(n, "italic") || has(n, "oblique")) f.setItalic(true);
    impl->qfont = f;
    const QFontMetricsF m(f, &qt::measureDevice());
    impl->capHeight = m.capHeight();
    impl->xHeight = m.xHeight();
    return std::make_shared<Font>(impl);
}

}  // namespace

Font::Font(std::shared_ptr<const Impl> impl) : d_(std::move(impl)) {}

std::shared_ptr<Font> Font::systemFontOfSize(double size) { return make("Helvetica", size); }
std::shared_ptr<Font> Font::boldSystemFontOfSize(double size) { return make("Helvetica-Bold", size); }
std::shared_ptr<Font> Font::italicSystemFontOfSize(double size) { return make("Helvetica-Oblique", size); }
std::shared_ptr<Font> Font::fontWithNameSize(const std::string& name, double size) { return make(name, size); }
std::shared_ptr<Font> Font::fontWithSize(double size) const { return make(d_->name, size); }

const std::string& Font::fontName() const { return d_->name; }
const std::string& Font::familyName() const { return d_->family; }
double Font::pointSize() const { return d_->size; }
double Font::ascender() const { return d_->size * 0.92; }
double Font::descender() const { return -d_->size * 0.28; }
double Font::leading() const { return 0; }
double Font::lineHeight() const { return ascender() - descender() + leading(); }
double Font::capHeight() const { return d_->capHeight; }
double Font::xHeight() const { return d_->xHeight; }
bool Font::isBold() const { return d_->bold; }

double Font::widthOfString(const std::string& text) const {
    const QFontMetricsF m(d_->qfont, &qt::measureDevice());
    return m.horizontalAdvance(qt::drawableText(QString::fromStdString(text), d_->qfont));
}

bool Font::canDrawCharacter(char32_t c) const {
    const QFontMetricsF m(d_->qfont, &qt::measureDevice());
    return m.inFontUcs4(uint(c));
}

namespace qt {
QFont toQFont(const Font& font) { return font.impl().qfont; }

QString drawableText(const QString& text, const QFont& font) {
    static constexpr char16_t kMark = u'\u3013', kJoiner = u'\u2060';
    std::optional<QFontMetricsF> metrics;
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const bool pair = out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(out[i], out[i + 1]) : out[i].unicode();
        if (c < 0x80) continue;
        // Marks, joiners, selectors and spaces draw nothing of their own.
        const QChar::Category kind = QChar::category(c);
        const bool visible = !(kind <= QChar::Mark_Enclosing || (kind >= QChar::Separator_Space && kind <= QChar::Other_Format));
        if (visible) {
            if (!metrics) metrics.emplace(font, &measureDevice());
            if (!metrics->inFontUcs4(uint(c))) {
                out[i] = QChar(kMark);
                if (pair) out[i + 1] = QChar(kJoiner);
            }
        }
        if (pair) ++i;
    }
    return out;
}
}  // namespace qt

}  // namespace pf::gfx
