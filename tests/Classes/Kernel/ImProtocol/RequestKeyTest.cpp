// Request keys held as numbers: the same keys, and the same entries, as their texts.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/VellMsgBaseEngine.h"
#include "Classes/Kernel/ImProtocol/ZrRequestKey.h"

namespace {

TEST(RequestKeyTest, TextsReadBackOnlyInTheFormTheyAreWritten) {
    const struct {
        const char* text;
        bool isKey;
        int32_t cmd, seqNo;
    } cases[] = {
        {"CMD_SCLoginRet_42", true, PLENN::CMD_SCLoginRet, 42},
        {"CMD_SCSendMsgRet_-7", true, PLENN::CMD_SCSendMsgRet, -7},
        {"CMD_SCSendMsgRet_2147483647", true, PLENN::CMD_SCSendMsgRet, 2147483647},
        {"CMD_SCSendMsgRet_-2147483648", true, PLENN::CMD_SCSendMsgRet, -2147483647 - 1},
        {"_5", true, 0, 5},  // a command without a name
        {"CMD_SCSendMsgRet_2147483648", false, 0, 0},
        {"CMD_SCLoginRet_042", false, 0, 0},
        {"CMD_SCLoginRet_-0", false, 0, 0},
        {"CMD_SCLoginRet_+4", false, 0, 0},
        {"CMD_SCLoginRet_4x", false, 0, 0},
        {"CMD_SCLoginRet_", false, 0, 0},
        {"CMD_SCLoginRet", false, 0, 0},
        {"CMD_SCPushMsg", false, 0, 0},
        {"ReqUpLoadFile_41", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto key = ZrRequestKey::parse(c.text);
        ASSERT_EQ(key.has_value(), c.isKey) << c.text;
        if (!key) continue;
        EXPECT_EQ(*key, ZrRequestKey(c.cmd, c.seqNo)) << c.text;
        EXPECT_EQ(key->text(), c.text);
    }
}

TEST(RequestKeyTest, CommandsWithoutANameShareTheirKeysAsTheirTextsDo) {
    EXPECT_EQ(ZrRequestKey(999, 3), ZrRequestKey(998, 3));
    EXPECT_EQ(ZrRequestKey(999, 3).text(), "_3");
    EXPECT_FALSE(ZrRequestKey(999, 3) == ZrRequestKey(999, 4));
    EXPECT_FALSE(ZrRequestKey(PLENN::CMD_SCLoginRet, 3) == ZrRequestKey(PLENN::CMD_SCSendMsgRet, 3));
}

class Receiver : public pf::Object {
public:
    int calls = 0;
    void on(const pf::Value&, const pf::Error*) { ++calls; }
};

TEST(RequestKeyTest, TheRegistryFindsARequestByItsTextAndByItsNumbers) {
    VellMsgBaseEngine registry;
    auto byText = std::make_shared<Receiver>(), byNumbers = std::make_shared<Receiver>();
    const ZrRequestKey login(PLENN::CMD_SCLoginRet, 42), sent(PLENN::CMD_SCSendMsgRet, 42);
    registry.registerFunctionWithTargetSelectorKey(pf::Callback(byText, &Receiver::on), "CMD_SCLoginRet_42");
    registry.registerRequestCallback(pf::Callback(byNumbers, &Receiver::on), sent);
    EXPECT_TRUE(registry.hasRequestCallback(login));
    EXPECT_TRUE(registry.hasFunctionForKey("CMD_SCSendMsgRet_42"));
    EXPECT_FALSE(registry.hasFunctionForKey("CMD_SCSendMsgRet_042"));

    EXPECT_TRUE(registry.invokeFunctionForKey("CMD_SCSendMsgRet_42", {}));  // the entry stays
    EXPECT_TRUE(registry.invokeOnceForRequest(sent, {}, nullptr));
    EXPECT_FALSE(registry.invokeOnceForKeyWithError("CMD_SCSendMsgRet_42", {}, nullptr));
    EXPECT_EQ(byNumbers->calls, 2);

    // A target's removal takes its request entries with its other keys.
    registry.registerFunctionWithTargetSelectorKey(pf::Callback(byText, &Receiver::on), "CMD_SCPushMsg");
    registry.removeFunctionWithObject(byText.get());
    EXPECT_FALSE(registry.hasRequestCallback(login));
    EXPECT_FALSE(registry.hasFunctionForKey("CMD_SCPushMsg"));
    EXPECT_EQ(byText->calls, 0);
}

}  // namespace
