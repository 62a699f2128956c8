#pragma once
// The registry of callbacks that replies and pushes reach, keyed by strings: one callback per
// key, a later registration replacing an earlier one. Targets are held weakly: a callback whose
// target is gone is skipped, and its entry counts as delivered.
//
// The keys of requests ("CMD_SCLoginRet_42") are kept as numbers (ZrRequestKey), as many may
// wait at once; a text in that form reaches the same entry as its number.
//
// Callbacks run on the main thread; a delivery from another thread waits for it. The older
// protocol's callbacks receive their value as the result; those that also take the request's
// sequence number receive [value, sequence number].
#include <unordered_map>
#include <string>

#include "Classes/Kernel/ImProtocol/ZrCallbackRegistry.h"
#include "Platform/Core/Callback.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class VellMsgBaseEngine : public pf::Object, public ZrCallbackRegistry {
public:
    void registerFunctionWithTargetSelectorKey(const pf::Callback& callback, const std::string& key) override;
    void registerRequestCallback(const pf::Callback& callback, const ZrRequestKey& key) override;
    // Removes every entry of the target (the callback's object).
    void removeFunctionWithObject(const void* target);
    bool hasFunctionForKey(const std::string& key) const;
    bool hasRequestCallback(const ZrRequestKey& key) const { return requests_.count(key) != 0; }

    // Each answers whether an entry existed; the entry stays.
    bool invokeFunctionForKeyWithError(const std::string& key, const pf::Value& result, const pf::Error* error);
    bool invokeFunctionForKeyWithSeqNum(const std::string& key, const pf::Value& value, int32_t seqNum);
    bool invokeFunctionForKey(const std::string& key, const pf::Value& value) {
        return invokeFunctionForKeyWithError(key, value, nullptr);
    }
    // Calls the key's callback once and removes its entry first, so the callback may file a
    // new one; whether an entry existed.
    bool invokeOnceForKeyWithError(const std::string& key, const pf::Value& result, const pf::Error* error);
    bool invokeOnceForRequest(const ZrRequestKey& key, const pf::Value& result, const pf::Error* error);

private:
    static void call(const pf::Callback& callback, const pf::Value& result, const pf::Error* error);
    template <typename Map, typename Key>
    static bool invokeOnce(Map& map, const Key& key, const pf::Value& result, const pf::Error* error);

    std::unordered_map<std::string, pf::Callback> dict_;
    std::unordered_map<ZrRequestKey, pf::Callback, ZrRequestKey::Hash> requests_;
};
