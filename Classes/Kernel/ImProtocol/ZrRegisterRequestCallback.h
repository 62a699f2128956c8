#pragma once
// Registers the callback of a request under the key of its awaited response and sequence
// number ("CMD_SCLoginRet_42") and stamps the send time in the pending table.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Classes/Kernel/ImProtocol/ZrRequestKey.h"
#include "Platform/Core/Callback.h"

class ZrCallbackRegistry;

// The key a response is awaited under: its command name and the request's sequence number.
std::string ZrResponseCallbackKey(int32_t respCmd, int32_t seqNo);

// Pending requests: key to the monotonic second of the send.
using ZrPendingTable = std::unordered_map<ZrRequestKey, int32_t, ZrRequestKey::Hash>;

void ZrRegisterRequestCallback(int32_t respCmd, int32_t seqNo, const pf::Callback& callback,
                               ZrCallbackRegistry& registry, ZrPendingTable& pendingTable, int32_t now);
