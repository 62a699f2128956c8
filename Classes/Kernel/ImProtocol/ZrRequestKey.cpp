#include "Classes/Kernel/ImProtocol/ZrRequestKey.h"

#include <charconv>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"

ZrRequestKey::ZrRequestKey(int32_t respCmd, int32_t seqNo)
    : respCmd_(PLENN::nameOf(static_cast<PLENN::Cmd>(respCmd)).empty() ? 0 : respCmd), seqNo_(seqNo) {}

std::optional<ZrRequestKey> ZrRequestKey::parse(std::string_view text) {
    const size_t cut = text.rfind('_');
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(cut + 1);
    int32_t seqNo = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seqNo);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Only the form text() writes: no leading zeros, no "-0".
    char canonical[16];
    const auto written = std::to_chars(canonical, canonical + sizeof canonical, seqNo).ptr;
    if (std::string_view(canonical, size_t(written - canonical)) != digits) return std::nullopt;
    const std::string_view name = text.substr(0, cut);
    if (name.empty()) return ZrRequestKey(0, seqNo);
    PLENN::Cmd cmd;
    if (PLENN::stoe(name, cmd) != 0) return std::nullopt;
    return ZrRequestKey(cmd, seqNo);
}

std::string ZrRequestKey::text() const {
    const std::string_view name = PLENN::nameOf(static_cast<PLENN::Cmd>(respCmd_));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, seqNo_).ptr;
    std::string key;
    key.reserve(name.size() + 1 + size_t(end - digits));
    key.append(name);
    key += '_';
    key.append(digits, end);
    return key;
}
