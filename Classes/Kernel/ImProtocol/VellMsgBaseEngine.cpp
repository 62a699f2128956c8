#include "Classes/Kernel/ImProtocol/VellMsgBaseEngine.h"

#include <optional>

#include "Platform/Core/RunLoop.h"

void VellMsgBaseEngine::registerFunctionWithTargetSelectorKey(const pf::Callback& callback, const std::string& key) {
    if (!callback.isSet() || key.empty()) return;
    if (const auto request = ZrRequestKey::parse(key))
        requests_.insert_or_assign(*request, callback);
    else
        dict_.insert_or_assign(key, callback);
}

void VellMsgBaseEngine::registerRequestCallback(const pf::Callback& callback, const ZrRequestKey& key) {
    if (callback.isSet()) requests_.insert_or_assign(key, callback);
}

void VellMsgBaseEngine::removeFunctionWithObject(const void* target) {
    const auto ofTarget = [target](const auto& entry) { return entry.second.objectKey() == target; };
    std::erase_if(dict_, ofTarget);
    std::erase_if(requests_, ofTarget);
}

bool VellMsgBaseEngine::hasFunctionForKey(const std::string& key) const {
    if (const auto request = ZrRequestKey::parse(key)) return hasRequestCallback(*request);
    return dict_.count(key) != 0;
}

bool VellMsgBaseEngine::invokeFunctionForKeyWithError(const std::string& key, const pf::Value& result,
                                                      const pf::Error* error) {
    pf::Callback callback;
    if (const auto request = ZrRequestKey::parse(key)) {
        auto it = requests_.find(*request);
        if (it == requests_.end()) return false;
        callback = it->second;
    } else {
        auto it = dict_.find(key);
        if (it == dict_.end()) return false;
        callback = it->second;
    }
    // A copy: the callback may change the registry while it runs.
    call(callback, result, error);
    return true;
}

template <typename Map, typename Key>
bool VellMsgBaseEngine::invokeOnce(Map& map, const Key& key, const pf::Value& result, const pf::Error* error) {
    auto node = map.extract(key);
    if (node.empty()) return false;
    call(node.mapped(), result, error);
    return true;
}

bool VellMsgBaseEngine::invokeOnceForKeyWithError(const std::string& key, const pf::Value& result,
                                                  const pf::Error* error) {
    if (const auto request = ZrRequestKey::parse(key)) return invokeOnce(requests_, *request, result, error);
    return invokeOnce(dict_, key, result, error);
}

bool VellMsgBaseEngine::invokeOnceForRequest(const ZrRequestKey& key, const pf::Value& result,
                                             const pf::Error* error) {
    return invokeOnce(requests_, key, result, error);
}

void VellMsgBaseEngine::call(const pf::Callback& callback, const pf::Value& result, const pf::Error* error) {
    pf::RunLoop& main = pf::RunLoop::main();
    if (main.isLoopThread()) {
        callback(result, error);
        return;
    }
    std::optional<pf::Error> copied;
    if (error) copied = *error;
    main.postAndWait([&] { callback(result, copied ? &*copied : nullptr); });
}

bool VellMsgBaseEngine::invokeFunctionForKeyWithSeqNum(const std::string& key, const pf::Value& value,
                                                       int32_t seqNum) {
    return invokeFunctionForKeyWithError(key, pf::Array{value, seqNum}, nullptr);
}
