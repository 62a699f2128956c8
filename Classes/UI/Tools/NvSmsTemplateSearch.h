#pragma once
// The query of a template search: a keypad query (digits only, `StringStrup::isNumericStr`)
// goes through the keypad matcher, any other, lower-cased, through the pinyin matcher, both
// on UTF-16 text. Built once per keystroke and
// run over every template text (kept as UTF-16 by the rows, so a keystroke converts nothing).
#include <string>

#include "Platform/Graphics/Range.h"

class NvSmsTemplateSearch {
public:
    NvSmsTemplateSearch(const std::string& query, bool isT9Search);

    bool isT9Search() const { return isT9_; }
    bool isEmpty() const { return query_.empty(); }
    // The matched characters of the text (UTF-16 units); length 0 for no match, an empty text
    // or an empty query.
    pf::gfx::Range matchRange(const std::u16string& text) const;

private:
    std::u16string query_;
    bool isT9_ = false;
};
