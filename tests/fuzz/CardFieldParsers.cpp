// Arbitrary card fields through both field parsers. The bytes are read as entries of a type
// (four bytes, big-endian), a length byte and that many text bytes; the entries go to the
// newer parser as a map and to the older one as a record list. Whatever they hold, the card
// keeps only known types, and every list reads back from its joined text unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDTO.h"

namespace {

void check(BusinessCardDTO& card) {
    for (const auto& [key, values] : card.businessCardData) {
        int32_t type = 0;
        while (type <= BusinessCardDTO::kLastType && BusinessCardDTO::keyForType(type) != key) ++type;
        if (type > BusinessCardDTO::kLastType || type == 1) std::abort();
    }
    for (int32_t type = 0; type <= BusinessCardDTO::kLastType; ++type) {
        const auto* list = card.getDataForType(type);
        if (!list || type == 1) continue;
        const BusinessCardDTO::Values before = *list;
        BusinessCardDTO again;
        again.lazyAddObjectForType(card.getStringForType(type), type);
        if (!again.getDataForType(type) || *again.getDataForType(type) != before) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<int32_t, std::string> fields;
    pf::Array records;
    size_t at = 0;
    while (at + 5 <= size) {
        const auto type = int32_t(uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 |
                                  uint32_t(data[at + 3]));
        const size_t length = std::min<size_t>(data[at + 4], size - at - 5);
        std::string text(reinterpret_cast<const char*>(data + at + 5), length);
        at += 5 + length;
        records.push_back(pf::Dict{{"type", type}, {"value", text}});
        fields[type] = std::move(text);
    }
    BusinessCardDTO newer, older;
    ZrProtocolEngine::_parserUserInfoTo(fields, newer);
    ZrProtocolEngine::ParserUserInfoTo(records, older);
    check(newer);
    check(older);
    return 0;
}
