#include "Classes/Kernel/ImProtocol/ZrRegisterRequestCallback.h"

#include <charconv>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/ZrCallbackRegistry.h"

std::string ZrResponseCallbackKey(int32_t respCmd, int32_t seqNo) {
    std::string key = PLENN::etos(static_cast<PLENN::Cmd>(respCmd));
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, seqNo).ptr;
    key += '_';
    key.append(digits, end);
    return key;
}

void ZrRegisterRequestCallback(int32_t respCmd, int32_t seqNo, const pf::Callback& callback,
                               ZrCallbackRegistry& registry, ZrPendingTable& pendingTable, int32_t now) {
    std::string key = ZrResponseCallbackKey(respCmd, seqNo);
    registry.registerFunctionWithTargetSelectorKey(callback, key);
    pendingTable.insert_or_assign(std::move(key), now);
}
