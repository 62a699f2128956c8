#include "Classes/Kernel/ImProtocol/ZrRegisterRequestCallback.h"

#include "Classes/Kernel/ImProtocol/ZrCallbackRegistry.h"

std::string ZrResponseCallbackKey(int32_t respCmd, int32_t seqNo) { return ZrRequestKey(respCmd, seqNo).text(); }

void ZrRegisterRequestCallback(int32_t respCmd, int32_t seqNo, const pf::Callback& callback,
                               ZrCallbackRegistry& registry, ZrPendingTable& pendingTable, int32_t now) {
    const ZrRequestKey key(respCmd, seqNo);
    registry.registerRequestCallback(callback, key);
    pendingTable.insert_or_assign(key, now);
}
