#include "Classes/Kernel/ImProtocol/VellMsgBaseEngine.h"

#include <optional>

#include "Platform/Core/RunLoop.h"

void VellMsgBaseEngine::registerFunctionWithTargetSelectorKey(const pf::Callback& callback, const std::string& key) {
    if (!callback.isSet() || key.empty()) return;
    dict_.insert_or_assign(key, callback);
}

void VellMsgBaseEngine::removeFunctionWithObject(const void* target) {
    std::erase_if(dict_, [target](const auto& entry) { return entry.second.objectKey() == target; });
}

bool VellMsgBaseEngine::invokeFunctionForKeyWithError(const std::string& key, const pf::Value& result,
                                                      const pf::Error* error) {
    auto it = dict_.find(key);
    if (it == dict_.end()) return false;
    // A copy: the callback may change the registry while it runs.
    call(pf::Callback(it->second), result, error);
    return true;
}

bool VellMsgBaseEngine::invokeOnceForKeyWithError(const std::string& key, const pf::Value& result,
                                                  const pf::Error* error) {
    auto node = dict_.extract(key);
    if (node.empty()) return false;
    call(node.mapped(), result, error);
    return true;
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
