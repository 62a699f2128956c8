// The relay as a server keeps pushes: for an account not online, and for a login that asks for
// no offline messages, until a login that asks for them; once written, the sender hears so.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Classes/Kernel/ImProtocol/Plenn/CSDispatchBusinessCardRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSExChangeBusinessCards.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSLogin.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSendMsg.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "tests/support/FakePackEnvironment.h"
#include "tests/support/LoopbackClient.h"
#include "tests/support/RelayAccountServices.h"
#include "tests/support/RelayMessagingServer.h"

namespace {

using testsupport::FakeMessagingServer;
using testsupport::RelayMessagingServer;

testsupport::FakePackEnvironment keysOf(const RelayMessagingServer::Account& account) {
    testsupport::FakePackEnvironment keys;
    keys.uinValue = std::stoll(account.uin);
    keys.mobileValue = account.mobile;
    keys.pwdValue = RelayMessagingServer::kPassword;
    return keys;
}

bool sendFrame(int fd, const pf::Data& frame) { return testsupport::sendAll(fd, std::string(frame.begin(), frame.end())); }

TEST(RelayServerTest, APushWaitsForALoginAskingForOfflineMessagesAndTheSenderHearsItWasWritten) {
    RelayMessagingServer relay;
    ASSERT_TRUE(relay.start());
    const auto& accounts = RelayMessagingServer::accounts();
    const auto aKeys = keysOf(accounts[0]), bKeys = keysOf(accounts[1]);
    const std::string aUin = accounts[0].uin, bUin = accounts[1].uin;

    // A logs in and sends B a text; B is not online.
    const int a = testsupport::connectToLoopback(relay.port());
    ASSERT_GE(a, 0);
    pf::Data frame;
    PLENN::CSLogin::packFrame(PLENN::CSLogin(), frame, PLENN::CMD_CSLogin, 2, -2, aKeys);
    ASSERT_TRUE(sendFrame(a, frame));
    PLENN::CSSendMsg text;
    text.head.msgType = 1;
    text.head.svrId = 77;
    text.head.to.tel = ZrProtocolEngine::fromNorToIntStr(accounts[1].mobile);
    text.payload = {'h', 'i'};
    frame.clear();
    PLENN::CSSendMsg::packFrame(text, frame, PLENN::CMD_CSSendMsg, 2, -2, aKeys);
    ASSERT_TRUE(sendFrame(a, frame));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(bUin) == 1; }));

    // B logs in without offline messages: the push stays kept.
    const auto loginB = [&](int64_t noOfflineMsg) {
        const int fd = testsupport::connectToLoopback(relay.port());
        PLENN::CSLogin login;
        login.noOfflineMsg = noOfflineMsg;
        pf::Data bytes;
        PLENN::CSLogin::packFrame(login, bytes, PLENN::CMD_CSLogin, 2, -2, bKeys);
        EXPECT_TRUE(sendFrame(fd, bytes));
        return fd;
    };
    const int quiet = loginB(1);
    // Its answer comes once the login is handled.
    char answer[64];
    ASSERT_GT(::recv(quiet, answer, sizeof answer, 0), 0);
    EXPECT_EQ(relay.pushesKept(bUin), 1u);
    EXPECT_EQ(relay.pushesWritten(bUin), 0u);
    ::close(quiet);

    // Asking for them, B gets it, and A is told it was received.
    const int b = loginB(0);
    EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesWritten(bUin) == 1; }));
    EXPECT_EQ(relay.pushesKept(bUin), 0u);
    EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesWritten(aUin) == 1; }));
    ::close(b);
    ::close(a);
}

}  // namespace

namespace {

TEST(RelayServerTest, AGroupMessageGoesToEveryOtherMemberTheRelayKnowsAndTwoSendersMayShareAnId) {
    RelayMessagingServer relay;
    const RelayMessagingServer::Account third{"13700000033", "100003"};
    relay.addAccount(third);
    const auto& accounts = RelayMessagingServer::accounts();
    const auto members = std::vector<std::string>{accounts[0].mobile, accounts[1].mobile, third.mobile, "13999999999"};
    relay.setGroupMembers([members](int64_t id) { return id == 7001 ? members : std::vector<std::string>{}; });
    ASSERT_TRUE(relay.start());

    const auto send = [&](const RelayMessagingServer::Account& from, int64_t groupId, const std::string& to) {
        const int fd = testsupport::connectToLoopback(relay.port());
        PLENN::CSSendMsg text;
        text.head.msgType = 1;
        text.head.svrId = 77;
        text.head.groupId = groupId;
        text.head.to.tel = to.empty() ? "" : ZrProtocolEngine::fromNorToIntStr(to);
        text.payload = {'h', 'i'};
        pf::Data frame;
        PLENN::CSSendMsg::packFrame(text, frame, PLENN::CMD_CSSendMsg, 2, -2, keysOf(from));
        EXPECT_TRUE(sendFrame(fd, frame));
        return fd;
    };
    const int a = send(accounts[0], 7001, "");
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(third.uin) == 1; }));
    EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(accounts[1].uin) == 1; }));
    EXPECT_EQ(relay.pushesKept(accounts[0].uin), 0u) << "not back to the sender";

    // The third account's own message 77 to the first is a message of its own.
    const int c = send(third, 0, accounts[0].mobile);
    EXPECT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(accounts[0].uin) == 1; }));
    ::close(a);
    ::close(c);
}

}  // namespace

namespace {

// A card flicked to a user reaches him; his receipt sends his card back, and the first user's
// receipt of that ends the exchange (nothing more goes to either).
TEST(RelayServerTest, ACardExchangeIsAnsweredToItsEnd) {
    RelayMessagingServer relay;
    testsupport::RelayAccountServices services(relay, [](const std::string&, const std::string&) {});
    const RelayMessagingServer::Account witness{"13700000033", "100003"};
    relay.addAccount(witness);
    ASSERT_TRUE(relay.start());
    const auto& a = RelayMessagingServer::accounts()[0];
    const auto& b = RelayMessagingServer::accounts()[1];
    const auto id = [](const RelayMessagingServer::Account& account) { return RelayMessagingServer::identity(account); };
    const int fa = testsupport::connectToLoopback(relay.port());
    const int fb = testsupport::connectToLoopback(relay.port());
    pf::Data frame;

    PLENN::CSExChangeBusinessCards flick;
    flick.self = id(a);
    flick.fields = {{0, "甲"}};
    flick.to = {id(b)};
    PLENN::CSExChangeBusinessCards::packFrame(flick, frame, PLENN::CMD_CSExChangeBusinessCards, 2, -2, keysOf(a));
    ASSERT_TRUE(sendFrame(fa, frame));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(b.uin) == 1; }));

    const auto receipt = [&](int fd, const RelayMessagingServer::Account& from, const RelayMessagingServer::Account& to) {
        PLENN::CSDispatchBusinessCardRet body;
        body.ack = 1;
        body.from = id(from);
        body.to = id(to);
        frame.clear();
        PLENN::CSDispatchBusinessCardRet::packFrame(body, frame, PLENN::CMD_CSDispatchBusinessCard, 2, -2, keysOf(to));
        EXPECT_TRUE(sendFrame(fd, frame));
    };
    receipt(fb, a, b);
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(a.uin) == 1; })) << "his card back";
    receipt(fa, b, a);
    // A text to a third account after the receipt on the same link: once it is kept, the
    // receipt was handled.
    PLENN::CSSendMsg text;
    text.head.msgType = 1;
    text.head.svrId = 5;
    text.head.to.tel = ZrProtocolEngine::fromNorToIntStr(witness.mobile);
    frame.clear();
    PLENN::CSSendMsg::packFrame(text, frame, PLENN::CMD_CSSendMsg, 2, -2, keysOf(a));
    ASSERT_TRUE(sendFrame(fa, frame));
    ASSERT_TRUE(FakeMessagingServer::waitUntil([&] { return relay.pushesKept(witness.uin) == 1; }));
    EXPECT_EQ(relay.pushesKept(b.uin), 1u) << "no second card";
    EXPECT_EQ(relay.pushesKept(a.uin), 1u);
    ::close(fa);
    ::close(fb);
}

}  // namespace
