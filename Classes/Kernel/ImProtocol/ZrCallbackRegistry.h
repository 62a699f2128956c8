#pragma once
// Where the request registration files a caller's callback: the engine's registry of callbacks
// keyed by response name and sequence number.
#include <string>

#include "Classes/Kernel/ImProtocol/ZrRequestKey.h"
#include "Platform/Core/Callback.h"

class ZrCallbackRegistry {
public:
    virtual ~ZrCallbackRegistry() = default;
    // Files the callback under the key, replacing an earlier one; an unset callback files nothing.
    virtual void registerFunctionWithTargetSelectorKey(const pf::Callback& callback, const std::string& key) = 0;
    // The same under a request's key; a registry may keep such keys without their text.
    virtual void registerRequestCallback(const pf::Callback& callback, const ZrRequestKey& key) {
        registerFunctionWithTargetSelectorKey(callback, key.text());
    }
};
