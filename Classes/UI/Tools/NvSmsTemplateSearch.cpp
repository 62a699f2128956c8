#include "Classes/UI/Tools/NvSmsTemplateSearch.h"

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Platform/Core/Text.h"

NvSmsTemplateSearch::NvSmsTemplateSearch(const std::string& query, bool isT9Search)
    : query_(pf::Text::toUtf16(isT9Search ? query : pf::Text::lowercase(query))), isT9_(isT9Search) {}

pf::gfx::Range NvSmsTemplateSearch::matchRange(const std::u16string& text) const {
    if (query_.empty() || text.empty()) return {};
    const PinyinRange r = isT9_ ? T9MatchRange(text.c_str(), query_.c_str()) : PinyinMatchRange(text.c_str(), query_.c_str());
    return {r.location, r.length};
}
