// A font at a size, with its metrics in points. Every font maps to an installed Noto CJK
// face (sans, serif or mono; regular, light, medium or bold), so text measures the same
// on every machine with fonts-noto-cjk. Line metrics are fixed proportions of the size
// (ascender 0.92, descender -0.28, no extra leading), close to the phone's system font.
// Characters the face lacks come from Noto Color Emoji and HanaMinB (CJK extension B),
// then from whatever fontconfig offers.
#pragma once

#include <memory>
#include <string>

namespace pf::gfx {

class Font {
public:
    struct Impl;
    explicit Font(std::shared_ptr<const Impl> impl);

    static std::shared_ptr<Font> systemFontOfSize(double size);
    static std::shared_ptr<Font> boldSystemFontOfSize(double size);
    static std::shared_ptr<Font> italicSystemFontOfSize(double size);
    // A named face ("Helvetica-Bold", "STHeitiSC-Medium", "Courier"…); an unknown name gives
    // the regular system face, so a caller never holds a missing font.
    static std::shared_ptr<Font> fontWithNameSize(const std::string& name, double size);
    static double systemFontSize() { return 14; }
    static double labelFontSize() { return 17; }

    std::shared_ptr<Font> fontWithSize(double size) const;

    const std::string& fontName() const;
    const std::string& familyName() const;
    double pointSize() const;
    double ascender() const;
    double descender() const;  // negative
    double leading() const;
    double lineHeight() const;  // ascender - descender + leading
    double capHeight() const;
    double xHeight() const;
    bool isBold() const;

    // Advance width of a single line of text.
    double widthOfString(const std::string& text) const;
    // Whether the face or one of its fallbacks (colour emoji, the rare CJK ideographs) has a
    // glyph for the character; text drawing shows a visible mark for any other.
    bool canDrawCharacter(char32_t c) const;

    const Impl& impl() const { return *d_; }

private:
    std::shared_ptr<const Impl> d_;
};

}  // namespace pf::gfx
