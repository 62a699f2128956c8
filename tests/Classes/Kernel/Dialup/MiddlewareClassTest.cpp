// The call-log service client: the bytes of every request, pages turned into grouped records,
// the reply framing (split, merged, untrusted pages, a stream out of step), the port scan and
// the requests that wait for the connection; then against the fake service over real TCP.
#include <gtest/gtest.h>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Dialup/MiddlewareClass.h"
#include "Classes/Kernel/Dialup/MiddlewareWire.h"
#include "Classes/Kernel/Dialup/TelPseudoId.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/FakeCallLogDaemon.h"
#include "tests/support/HexBytes.h"
#include "tests/support/ScriptedTcpSocket.h"

using testsupport::hexBytes;
using testsupport::toHex;

namespace {

// What a receiver was told, in order.
class Receiver : public MiddlewareClassDelegate {
public:
    struct Page {
        bool more;
        int32_t seqNum, total;
        CallRecordGroups groups;
    };
    void onRecvTotalCallRecord(const CallRecordGroups& g) override { pages.push_back({false, seq, total, g}); }
    void onRecvMoreCallRecord(const CallRecordGroups& g) override { pages.push_back({true, seq, total, g}); }
    void refreshRequestSeqNumTotalNum(int32_t s, int32_t t) override {
        seq = s;
        total = t;
    }
    void onRecvCommonResponse(const MiddlewareCommonRecord& r) override { commons.push_back(r); }
    void onRecvLocalPhoneNumber(const MiddlewareTextRecord& r) override { numbers.push_back(r.textString()); }

    int32_t seq = -1, total = -1;
    std::vector<Page> pages;
    std::vector<MiddlewareCommonRecord> commons;
    std::vector<std::string> numbers;
};

std::string zeros(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += " 00";
    return s;
}

MiddlewareCallRecordEntry entry(const std::string& number, uint64_t time, int32_t duration, int32_t flag) {
    MiddlewareCallRecordEntry e;
    e.number = middleware_wire::textField(number);
    e.callTime = time;
    e.duration = duration;
    e.callFlag = flag;
    return e;
}

pf::Data commonReply(int32_t type, int32_t value, int32_t magic = 99) {
    MiddlewareCommonRecord r;
    r.magic = magic;
    r.argument = type;
    r.value = value;
    auto b = r.encode();
    return pf::Data(b.begin(), b.end());
}

class MiddlewareClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        socket = std::make_shared<testsupport::ScriptedTcpSocket>();
        client = std::make_shared<MiddlewareClass>(socket);
        receiver = std::make_shared<Receiver>();
        client->set_middleClassDelegate(receiver);
    }
    // Connects the scripted socket as the network would.
    void connect(uint16_t port = 12101) {
        ASSERT_TRUE(client->startToSocket());
        client->socketDidConnect(*socket, "127.0.0.1", port);
    }
    void deliver(const pf::Data& bytes) { client->socketDidReadData(*socket, bytes, 0); }
    std::string lastWrite() const { return socket->writes.empty() ? "" : toHex(socket->writes.back().data); }

    std::shared_ptr<testsupport::ScriptedTcpSocket> socket;
    std::shared_ptr<MiddlewareClass> client;
    std::shared_ptr<Receiver> receiver;
};

TEST_F(MiddlewareClassTest, RequestsAreByteExact) {
    connect();
    const std::string head = "63 00 00 00 00 6D 7C 4D 00 00 00 00";  // magic 99, the time 1300000000
    struct Case {
        int32_t type;
        std::optional<std::string> argument;
        std::string body;
    } cases[] = {
        {0, std::nullopt, " 00 00 00 00 00 00 00 00"},
        {4, "200", " C8 00 00 00 04 00 00 00"},  // the count at 12, the type at 16
        {100, std::nullopt, " 00 00 00 00 64 00 00 00"},
        {2, "13812345678", " 02 00 00 00 00 00 00 00 31 33 38 31 32 33 34 35 36 37 38" + zeros(29)},
        {3, "ignored", " 03 00 00 00 00 00 00 00" + zeros(40)},  // the text is always zero
        // 41 characters: 40 go, no terminator.
        {5, "12345678901234567890123456789012345678901",
         " 05 00 00 00 00 00 00 00 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 38 39 30 31 32 33 34 35 36 37 "
         "38 39 30 31 32 33 34 35 36 37 38 39 30"},
    };
    for (const auto& c : cases) {
        client->sendRequestToDaemonServerRequestType(c.argument, c.type);
        EXPECT_EQ(lastWrite(), head + c.body) << c.type;
        EXPECT_EQ(socket->writes.back().timeout, 25);
    }
    client->sendDeleteRequestWithCallTimeRequestTypeDownCallDateUpCallDate("10086", 7, 1299990000, 1300000000);
    EXPECT_EQ(lastWrite(), head + " 07 00 00 00 F0 45 7C 4D 00 00 00 00 00 6D 7C 4D 00 00 00 00 31 30 30 38 36" + zeros(35));
    client->sendDeleteRequestWithCallTimeRequestTypeDownCallDateUpCallDate("10086", 8, 0, 0);
    EXPECT_EQ(lastWrite(), head + " 08 00 00 00" + zeros(16) + " 31 30 30 38 36" + zeros(35));

    const size_t sent = socket->writes.size();
    client->sendRequestToDaemonServerRequestType(std::nullopt, 1);
    client->sendRequestToDaemonServerRequestType(std::string("5"), 42);
    client->sendDeleteRequestWithCallTimeRequestTypeDownCallDateUpCallDate("10086", 2, 0, 0);
    EXPECT_EQ(socket->writes.size(), sent);  // never sent
    EXPECT_EQ(client->queuedRequests(), 0u);
}

TEST_F(MiddlewareClassTest, APageBecomesGroupedRecords) {
    testsupport::AddressBookFixture fixture;
    testsupport::PersonFields wang;
    wang.lastName = "王";
    wang.phones = {{"_$!<Mobile>!$_", "13900001111"}};
    fixture.addPerson(wang);
    ASSERT_TRUE(fixture.save());
    VellABAddressBook::startup();

    MiddlewareCallRecordBlock block;
    block.total = 80;
    block.seqNum = 6;
    block.count = 6;
    block.entries[0] = entry("", 1000, 0, 0);                   // withheld, flag 0
    block.entries[1] = entry("139-0000 1111", 3000, 61, 5);  // the contact's, written otherwise
    block.entries[2] = entry("13900001111", 5000, 12, 4);
    block.entries[3] = entry("13900001111", 4000, 125, 21);     // FaceTime groups apart
    block.entries[4] = entry("10086", 0x1'0000'0010ull, 3, 6);  // the low 32 bits of the time
    block.entries[5] = entry("99999", 9999, 9, 5);              // past the count below: not read
    block.count = 5;
    client->getAllRecord(block);

    ASSERT_EQ(receiver->pages.size(), 1u);
    const auto& page = receiver->pages[0];
    EXPECT_FALSE(page.more);
    EXPECT_EQ(page.seqNum, 6);
    EXPECT_EQ(page.total, 80);
    std::vector<std::string> keys;
    for (auto& [k, v] : page.groups) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"10086_6", "13900001111_6", "13900001111_facetime_6", "未显示号码_6"}));

    const auto& hidden = page.groups.at("未显示号码_6");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]->name, "");
    EXPECT_EQ(hidden[0]->callFlag, 4);
    EXPECT_EQ(hidden[0]->recordId, telPseudoId("未显示号码"));

    const auto& phone = page.groups.at("13900001111_6");
    ASSERT_EQ(phone.size(), 2u);
    EXPECT_EQ(phone[0]->callTime, 5000);  // newest first
    EXPECT_EQ(phone[1]->callDuration, 61);
    for (auto& r : phone) {
        EXPECT_EQ(r->name, "王");
        EXPECT_EQ(r->recordId, fixture.person("王")->recordID());
        EXPECT_EQ(r->callType, 0);
        EXPECT_EQ(r->seqNum, 6);
    }
    EXPECT_EQ(page.groups.at("13900001111_facetime_6").at(0)->callFlag, 21);
    const auto& ring = page.groups.at("10086_6").at(0);
    EXPECT_EQ(ring->callTime, 0x10);
    EXPECT_EQ(ring->recordId, telPseudoId("10086"));
    VellABAddressBook::cleanup();
}

TEST_F(MiddlewareClassTest, FirstAndLaterPagesByTotalAndSequence) {
    struct Case {
        int32_t total, seq;
        bool more;
    } cases[] = {{250, 200, true}, {250, 250, true}, {250, 100, false}, {80, 80, false}, {101, 101, true}, {0, 0, false}};
    for (const auto& c : cases) {
        MiddlewareCallRecordBlock block;
        block.total = c.total;
        block.seqNum = c.seq;
        client->getAllRecord(block);
        ASSERT_FALSE(receiver->pages.empty());
        EXPECT_EQ(receiver->pages.back().more, c.more) << c.total << "/" << c.seq;
        EXPECT_TRUE(receiver->pages.back().groups.empty());
    }
}

TEST_F(MiddlewareClassTest, RepliesAreFramedBySizeWhateverTcpDid) {
    connect();
    client->sendRequestToDaemonServerRequestType(std::nullopt, 0);
    client->sendRequestToDaemonServerRequestType(std::nullopt, 100);
    client->sendRequestToDaemonServerRequestType(std::string("13800000000"), 2);
    MiddlewareCallRecordBlock block;
    block.total = 3;
    block.count = 3;
    block.seqNum = 3;
    for (int i = 0; i < 3; ++i) block.entries[size_t(i)] = entry("1380000000" + std::to_string(i), 100u + uint64_t(i), 5, 5);
    pf::Data stream = block.encode();
    for (auto b : {commonReply(100, 2001), commonReply(2, 0)}) stream.insert(stream.end(), b.begin(), b.end());

    // Split at awkward places: nothing is delivered until a whole reply is there.
    deliver(pf::Data(stream.begin(), stream.begin() + 7));
    EXPECT_TRUE(receiver->pages.empty());
    deliver(pf::Data(stream.begin() + 7, stream.begin() + 5616 + 3));
    ASSERT_EQ(receiver->pages.size(), 1u);
    EXPECT_EQ(receiver->pages[0].groups.size(), 3u);
    EXPECT_TRUE(receiver->commons.empty());
    // The rest merged in one read: both short replies, in order.
    deliver(pf::Data(stream.begin() + 5616 + 3, stream.end()));
    ASSERT_EQ(receiver->commons.size(), 2u);
    EXPECT_EQ(receiver->commons[0].answeredType(), 100);
    EXPECT_EQ(receiver->commons[0].value, 2001);
    EXPECT_EQ(receiver->commons[1].answeredType(), 2);
    EXPECT_EQ(socket->disconnects, 0);

    // Unasked, the phone's own number.
    auto own = MiddlewareTextRecord::request(0, "13512345678", 0).encode();
    deliver(pf::Data(own.begin(), own.end()));
    EXPECT_EQ(receiver->numbers, std::vector<std::string>{"13512345678"});
    EXPECT_EQ(socket->disconnects, 0);
}

TEST_F(MiddlewareClassTest, UntrustedPagesAreDroppedAndAStreamOutOfStepIsClosed) {
    connect();
    // A page claiming 101 entries is dropped, the next reply still read in step.
    client->sendRequestToDaemonServerRequestType(std::nullopt, 0);
    client->sendRequestToDaemonServerRequestType(std::nullopt, 100);
    MiddlewareCallRecordBlock bad;
    bad.total = 250;
    bad.seqNum = 100;
    pf::Data stream = bad.encode();
    stream[4] = 101;  // the count
    auto version = commonReply(100, 7);
    stream.insert(stream.end(), version.begin(), version.end());
    deliver(stream);
    EXPECT_TRUE(receiver->pages.empty());
    ASSERT_EQ(receiver->commons.size(), 1u);
    EXPECT_EQ(socket->disconnects, 0);

    struct Case {
        const char* what;
        pf::Data bytes;
        bool expectShort;
    } cases[] = {
        {"a short reply with another magic", commonReply(100, 7, 98), true},
        {"21 bytes unasked", pf::Data(21, 0), false},
        {"more than was asked", [] {
             auto b = commonReply(100, 7);
             b.resize(100, 0x63);
             return b;
         }(), true},
    };
    for (const auto& c : cases) {
        const int closed = socket->disconnects;
        const size_t told = receiver->commons.size() + receiver->numbers.size();
        if (c.expectShort) client->sendRequestToDaemonServerRequestType(std::nullopt, 100);
        deliver(c.bytes);
        EXPECT_EQ(socket->disconnects, closed + 1) << c.what;
        EXPECT_EQ(receiver->commons.size() + receiver->numbers.size(), told) << c.what;
    }
}

TEST_F(MiddlewareClassTest, WithoutAReceiverRepliesGoNowhere) {
    connect();
    client->set_middleClassDelegate({});
    client->sendRequestToDaemonServerRequestType(std::nullopt, 100);
    deliver(commonReply(100, 5));
    EXPECT_EQ(socket->disconnects, 0);
    EXPECT_TRUE(receiver->commons.empty());
}

TEST_F(MiddlewareClassTest, TheStoredPortFirstThenARefusedPortMovesOn) {
    const pf::Error refused(pf::net::TcpSocket::kErrorDomain, pf::net::TcpSocket::kErrorConnect);
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(MiddlewareClass::kPortKey, 12105);
    ASSERT_TRUE(client->startToSocket());
    ASSERT_EQ(socket->connects.size(), 1u);
    EXPECT_EQ(socket->connects[0], (std::pair<std::string, uint16_t>{"127.0.0.1", 12105}));
    EXPECT_TRUE(client->startToSocket());  // under way: no second attempt
    EXPECT_EQ(socket->connects.size(), 1u);
    client->socketDidDisconnect(*socket, &refused);
    client->socketDidDisconnect(*socket, &refused);
    std::vector<uint16_t> ports;
    for (auto& [h, p] : socket->connects) ports.push_back(p);
    EXPECT_EQ(ports, (std::vector<uint16_t>{12105, 12101, 12102}));
    client->socketDidConnect(*socket, "127.0.0.1", 12102);
    EXPECT_EQ(defaults.integer(MiddlewareClass::kPortKey), 12102);

    // A stored 0 starts at the first port; when none accepts, nothing is stored.
    defaults.set(MiddlewareClass::kPortKey, 0);
    auto other = std::make_shared<testsupport::ScriptedTcpSocket>();
    auto fresh = std::make_shared<MiddlewareClass>(other);
    ASSERT_TRUE(fresh->startToSocket());
    for (int i = 0; i < 10; ++i) fresh->socketDidDisconnect(*other, &refused);
    ASSERT_EQ(other->connects.size(), 10u);
    EXPECT_EQ(other->connects.front().second, 12101);
    EXPECT_EQ(other->connects.back().second, 12110);
    EXPECT_EQ(defaults.integer(MiddlewareClass::kPortKey), 0);
    other->acceptConnects = false;  // a socket that cannot even start
    EXPECT_FALSE(fresh->startToSocket());
}

TEST_F(MiddlewareClassTest, RequestsMadeWhileConnectingWaitAndAreBounded) {
    client->sendRequestToDaemonServerRequestType(std::nullopt, 0);
    client->sendRequestToDaemonServerRequestType(std::string("13800000000"), 2);
    EXPECT_TRUE(socket->writes.empty());
    EXPECT_EQ(client->queuedRequests(), 2u);
    for (int i = 0; i < 40; ++i) client->sendRequestToDaemonServerRequestType(std::nullopt, 100);
    EXPECT_EQ(client->queuedRequests(), MiddlewareClass::kMaxQueued);
    client->socketDidConnect(*socket, "127.0.0.1", 12101);
    ASSERT_EQ(socket->writes.size(), MiddlewareClass::kMaxQueued);
    EXPECT_EQ(socket->writes[0].data.size(), 20u);
    EXPECT_EQ(socket->writes[1].data.size(), 60u);
    EXPECT_EQ(client->queuedRequests(), 0u);
    EXPECT_FALSE(socket->reads.empty());

    // No service anywhere: what waited is dropped.
    const pf::Error refused(pf::net::TcpSocket::kErrorDomain, pf::net::TcpSocket::kErrorConnect);
    client->socketDidDisconnect(*socket, nullptr);
    client->sendRequestToDaemonServerRequestType(std::nullopt, 0);
    EXPECT_EQ(client->queuedRequests(), 1u);
    for (int i = 0; i < 10; ++i) client->socketDidDisconnect(*socket, &refused);
    EXPECT_EQ(client->queuedRequests(), 0u);
}

// Against the fake service over the loopback.
class MiddlewareDaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(daemon.start());
        pf::Settings::set("CallLogDaemonFirstPort", int64_t(daemon.port()));
        pf::Settings::set("CallLogDaemonLastPort", int64_t(daemon.port()));
        client = std::make_shared<MiddlewareClass>();
        receiver = std::make_shared<Receiver>();
        client->set_middleClassDelegate(receiver);
    }
    bool waitForPages(size_t n) {
        return pf::RunLoop::main().runUntil([&] { return receiver->pages.size() >= n; });
    }
    size_t records(size_t page) const {
        size_t n = 0;
        for (auto& [k, v] : receiver->pages[page].groups) n += v.size();
        return n;
    }

    testsupport::FakeCallLogDaemon daemon;
    std::shared_ptr<MiddlewareClass> client;
    std::shared_ptr<Receiver> receiver;
};

TEST_F(MiddlewareDaemonTest, PagesIn250RecordsSplitOrMergedAndDeletesArrive) {
    daemon.setHistory(testsupport::FakeCallLogDaemon::numbered(250));
    daemon.splitReplies(700);  // every page in pieces
    client->sendRequestToDaemonServerRequestType(std::nullopt, 0);  // made while connecting
    ASSERT_TRUE(waitForPages(1));
    EXPECT_FALSE(receiver->pages[0].more);
    EXPECT_EQ(records(0), 100u);
    EXPECT_EQ(receiver->seq, 100);
    EXPECT_EQ(receiver->total, 250);
    EXPECT_EQ(pf::UserDefaults::standard().integer(MiddlewareClass::kPortKey), daemon.port());

    daemon.splitReplies(0);
    daemon.mergeReplies(2);  // the two next pages come in one piece
    client->sendRequestToDaemonServerRequestType(std::string("100"), 4);
    client->sendRequestToDaemonServerRequestType(std::string("200"), 4);
    ASSERT_TRUE(waitForPages(3));
    EXPECT_TRUE(receiver->pages[1].more);
    EXPECT_EQ(records(1), 100u);
    EXPECT_EQ(records(2), 50u);
    EXPECT_EQ(receiver->seq, 250);
    EXPECT_TRUE(receiver->pages[2].groups.count("13800000249_250"));

    daemon.mergeReplies(1);
    client->sendRequestToDaemonServerRequestType(std::string("13800000001"), 2);
    client->sendDeleteRequestWithCallTimeRequestTypeDownCallDateUpCallDate("13800000002", 7, 0, 1700000000);
    client->sendRequestToDaemonServerRequestType(std::nullopt, 3);
    ASSERT_TRUE(daemon.waitForRequests(6));
    const auto got = daemon.requests();
    EXPECT_EQ(got[3].type, 2);
    EXPECT_EQ(got[3].text, "13800000001");
    EXPECT_EQ(got[4].type, 7);
    EXPECT_EQ(got[4].up, 1700000000u);
    EXPECT_EQ(got[5].type, 3);
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return receiver->commons.size() == 3; }));
    EXPECT_TRUE(daemon.history().empty());
    EXPECT_EQ(daemon.connections(), 1);
}

TEST_F(MiddlewareDaemonTest, ARefusedPortMovesOnToTheService) {
    // The port just below the service's, free, refuses; the scan goes on to the service.
    const uint16_t closed = uint16_t(daemon.port() - 1);
    {
        testsupport::FakeCallLogDaemon probe;
        if (!probe.start(closed)) GTEST_SKIP() << "port " << closed << " is taken";
    }
    pf::Settings::set("CallLogDaemonFirstPort", int64_t(closed));
    pf::UserDefaults::standard().set(MiddlewareClass::kPortKey, int64_t(closed));
    daemon.setVersion(1000);
    client->sendRequestToDaemonServerRequestType(std::nullopt, 100);
    ASSERT_TRUE(pf::RunLoop::main().runUntil([&] { return !receiver->commons.empty(); }, 10));
    EXPECT_EQ(receiver->commons[0].value, 1000);
    EXPECT_EQ(pf::UserDefaults::standard().integer(MiddlewareClass::kPortKey), daemon.port());
}

}  // namespace
