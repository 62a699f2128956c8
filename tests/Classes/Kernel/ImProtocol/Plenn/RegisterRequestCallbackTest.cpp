#include <gtest/gtest.h>

#include <map>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/ZrCallbackRegistry.h"
#include "Classes/Kernel/ImProtocol/ZrRegisterRequestCallback.h"

namespace {

class Receiver : public pf::Object {
public:
    void onReply(const pf::Value&, const pf::Error*) {}
};

class Registry : public ZrCallbackRegistry {
public:
    std::map<std::string, pf::Callback> entries;
    void registerFunctionWithTargetSelectorKey(const pf::Callback& callback, const std::string& key) override {
        if (callback.isSet()) entries[key] = callback;
    }
};

TEST(RegisterRequestCallbackTest, KeysByResponseNameAndSequence) {
    Registry registry;
    ZrPendingTable pending;
    auto first = std::make_shared<Receiver>(), second = std::make_shared<Receiver>();
    ZrRegisterRequestCallback(PLENN::CMD_SCLoginRet, 42, pf::Callback(first, &Receiver::onReply), registry, pending, 100);
    ZrRegisterRequestCallback(PLENN::CMD_SCLoginRet, 42, pf::Callback(second, &Receiver::onReply), registry, pending,
                              130);
    ASSERT_EQ(registry.entries.size(), 1u);
    EXPECT_EQ(registry.entries.at("CMD_SCLoginRet_42").objectKey(), second.get());
    EXPECT_EQ(pending.at(ZrRequestKey(PLENN::CMD_SCLoginRet, 42)), 130);

    // Without a target nothing is registered, but the request is still stamped.
    ZrRegisterRequestCallback(PLENN::CMD_SCSendMsgRet, -7, pf::Callback(), registry, pending, 5);
    EXPECT_EQ(registry.entries.count("CMD_SCSendMsgRet_-7"), 0u);
    EXPECT_EQ(pending.at(ZrRequestKey(PLENN::CMD_SCSendMsgRet, -7)), 5);
}

}  // namespace
