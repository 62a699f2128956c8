// Messages survive a killed run. A child (this binary run again as a driver) works on the test's
// home and reports each step through a pipe; it is killed with SIGKILL at several moments, and
// a new instance on that home (the test itself) logs in and finishes the work: every received
// message ends stored once and is announced only if the child had not stored it; every own
// message ends stored once and accepted, and the server saw each under its own id.
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetResetInfoRet.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/HomeFolder.h"
#include "tests/Classes/Kernel/Message/ChatFixture.h"
#include "tests/support/CrashDriver.h"
#include "tests/support/TestEnvironment.h"

namespace chattest {
namespace {

constexpr const char* kChildEnv = "BREVIX_CHAT_CRASH_CHILD";  // "<mode>|<home>"
constexpr int64_t kBurst = 20;
constexpr int64_t kMediaId = 500;
constexpr int kTexts = 50;
constexpr size_t kPictureSize = 20000;

using testsupport::CrashDriver::report;

// The driver's instance: the fixture's start-up without a test around it.
class Driver : public ChatTest {
public:
    void TestBody() override {}
    using ChatTest::ack;
    using ChatTest::bytes;
    using ChatTest::push;
    using ChatTest::receive;
    using ChatTest::startInstance;
    using ChatTest::streamPacket;
    using ChatTest::linkDown;
    using ChatTest::sent;
};

// The burst arrives, and is then saved as at background; or, with `passes`, arrives a frame a
// run-loop turn as the link hands it over, and nothing but those turns runs before the kill.
[[noreturn]] void receiveBurst(Driver& d, int fd, bool passes) {
    std::vector<pf::Data> frames;
    for (int64_t id = 1; id <= kBurst; ++id) frames.push_back(d.push(1, id, Driver::bytes("offline " + std::to_string(id))));
    for (int16_t seq = 1; seq <= 3; ++seq)
        frames.push_back(d.push(2, kMediaId, d.streamPacket(2, seq, 3, seq == 3 ? 3 : 0, pf::Data{uint8_t(seq)})));
    for (const auto& frame : frames) {
        if (passes) pf::RunLoop::main().post([&d, frame] { d.receive(frame); });
        else d.receive(frame);
    }
    if (passes) {
        pf::RunLoop::main().runUntilIdle();
        report(fd, "F");
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ZrProtocolEngine::GetInstance().saveRecevieMsgToFile();
    report(fd, "F");
    ZrMsgManager::GetInstance().loginStateChange(true);
    for (int step = 0; step < 100; ++step) {
        pf::RunLoop::main().advance(1);
        report(fd, "D " + std::to_string(step));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::_Exit(0);
}

[[noreturn]] void sendBurst(Driver& d, int fd) {
    // The link is down while the texts are written: no frame leaves.
    d.linkDown = true;
    for (int i = 0; i < kTexts; ++i) {
        auto text = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
            "text " + std::to_string(i), ZrMessageEntity::kTypeText, kPeer, 0, ZrMessageEntity::kFlagSent);
        text->SendTextMessage();
        report(fd, "T " + std::to_string(text->svrid));
    }
    d.linkDown = false;
    auto picture = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
        NvFileManager::randomFileName(), ZrMessageEntity::kTypePicture, kPeer, 0, ZrMessageEntity::kFlagSent);
    const auto dir = *NvFileManager::fullImagePath();
    pf::Files::createDirectories(dir);
    pf::Files::writeAtomically(dir + "/" + picture->content + ".png", pf::Data(kPictureSize, 0x5A));
    ZrDataCenter::GetInstance().addMessage(picture);
    picture->InsertMessageOut(picture->content);
    report(fd, "P " + std::to_string(picture->svrid));
    // The server takes the packets slowly: one a step.
    auto& engine = ZrProtocolEngine::GetInstance();
    engine.setFrameSink([fd](const pf::Data&, const std::string&, int32_t, int32_t) {
        report(fd, "K");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    });
    picture->sendMessage(true);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// The link is up and the server acknowledges every other text as soon as it arrives.
[[noreturn]] void sendAcknowledged(Driver& d, int fd) {
    for (int i = 0; i < kTexts; ++i) {
        auto text = ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
            "text " + std::to_string(i), ZrMessageEntity::kTypeText, kPeer, 0, ZrMessageEntity::kFlagSent);
        text->SendTextMessage();
        report(fd, "T " + std::to_string(text->svrid));
        if (i % 2 == 0 && !d.sent.empty()) {
            // The server notes the acknowledgement before it goes out.
            report(fd, "A " + std::to_string(text->svrid));
            d.ack(d.sent.back());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

[[noreturn]] void drive(const std::string& request, int fd) {
    std::string mode, home;
    std::istringstream in(request);
    std::getline(in, mode, '|');
    std::getline(in, home, '|');
    pf::HomeFolder::setRoot(home);
    Driver d;
    d.startInstance();
    if (mode == "receive" || mode == "passes") receiveBurst(d, fd, mode == "passes");
    if (mode == "acknowledged") sendAcknowledged(d, fd);
    sendBurst(d, fd);
}

[[maybe_unused]] const bool kDriven = testsupport::CrashDriver::runIfRequested(kChildEnv, drive);

class ChatCrashTest : public ChatTest {
protected:
    void SetUp() override {}

    // Starts the driver, kills it once it reported `until` lines and returns the whole lines.
    // Each run gets a home of its own.
    std::vector<std::string> runAndKill(const std::string& mode, size_t until) {
        const std::string home = testsupport::homePath() + "/run" + std::to_string(++runs_);
        pf::Files::createDirectories(home);
        const auto run = testsupport::CrashDriver::runAndKill(kChildEnv, mode + "|" + home, until, true);
        // The next instance starts on that home.
        pf::RunLoop::main().reset();
        pf::Singletons::reset();
        pf::HomeFolder::setRoot(home);
        return run.lines;
    }

    int runs_ = 0;

    std::map<int64_t, int> storedCounts() {
        std::map<int64_t, int> counts;
        for (const auto& m : center().getMessagesWithMobilePageIsGroup(kPeer, -1, false)) ++counts[m->svrid];
        return counts;
    }
};

TEST_F(ChatCrashTest, AnOfflineBurstKilledWhileDrainedLosesAndRepeatsNothing) {
    // Killed once the burst is on disk, then after one, two and three drain steps; and killed
    // right after the run-loop turns that took the burst in, with no save asked for.
    const std::vector<std::pair<std::string, size_t>> kills{{"receive", 0}, {"receive", 1}, {"receive", 2},
                                                            {"receive", 3}, {"passes", 0}};
    for (const auto& [mode, steps] : kills) {
        SCOPED_TRACE(mode + " " + std::to_string(steps));
        runAndKill(mode, 1 + steps);
        startInstance();
        // What the killed child had stored.
        std::set<int64_t> before;
        for (const auto& [id, n] : storedCounts()) before.insert(id);
        EXPECT_GE(before.size(), size_t(5 * steps));
        std::set<int64_t> announced;
        auto note = std::make_shared<Observer>();
        pf::NotificationCenter::defaultCenter().addObserver(note, &Observer::on, "kMessageList_NewMessage");
        manager().loginStateChange(true);
        pf::RunLoop::main().advance(10);
        for (const auto& [name, object] : note->seen)
            if (auto e = object.object<ZrMessageEntity>()) announced.insert(e->svrid);
        const auto counts = storedCounts();
        for (int64_t id = 1; id <= kBurst; ++id) {
            ASSERT_EQ(counts.count(id), 1u) << id;
            EXPECT_EQ(counts.at(id), 1) << id;
            EXPECT_NE(before.count(id) == 1, announced.count(id) == 1) << id;
        }
        ASSERT_EQ(counts.count(kMediaId), 1u);
        EXPECT_EQ(counts.at(kMediaId), 1);
        for (const auto& m : center().getMessagesWithMobilePageIsGroup(kPeer, -1, false))
            if (m->svrid == kMediaId) {
                EXPECT_EQ(m->state, 1);
            }
        EXPECT_EQ(engine().receiveMsgCacheCount(), 0u);
    }
}

TEST_F(ChatCrashTest, OwnMessagesKilledBeforeAndWhileSendingAreAllAcceptedOnce) {
    // Killed with the link down after 20 texts, mid-picture after three packets, and with the
    // link up after some acknowledgements (15 texts sent, 8 of them acknowledged).
    const std::vector<std::pair<std::string, size_t>> kills{
        {"send", 20}, {"send", size_t(kTexts) + 1 + 3}, {"acknowledged", 23}};
    for (const auto& [mode, until] : kills) {
        SCOPED_TRACE(mode + " " + std::to_string(until));
        const auto lines = runAndKill(mode, until);
        std::set<int64_t> written;
        std::set<int64_t> acknowledged;  // by the server before the kill
        int64_t picture = 0;
        for (const auto& line : lines) {
            if (line[0] == 'T') written.insert(std::atoll(line.c_str() + 2));
            if (line[0] == 'A') acknowledged.insert(std::atoll(line.c_str() + 2));
            if (line[0] == 'P') picture = std::atoll(line.c_str() + 2);
        }
        if (mode == "acknowledged") {
            EXPECT_GE(acknowledged.size(), 8u);
        }
        // Every line but the acknowledgements names a text.
        EXPECT_GE(written.size() + acknowledged.size(), std::min<size_t>(until, kTexts));
        if (until > size_t(kTexts)) {
            EXPECT_NE(picture, 0);
        }
        startInstance();
        // The server: acknowledges every closing packet and text, and answers a breakpoint
        // question with the first packet it lacks.
        std::map<int64_t, std::set<int16_t>> packets;
        std::set<int64_t> accepted = acknowledged;
        // What the server acknowledged before the kill is stored as accepted already, but for
        // the last acknowledgement, which the kill may have cut off.
        size_t storedAccepted = 0;
        for (const auto& m : center().getMessagesWithMobilePageIsGroup(kPeer, -1, false))
            if (acknowledged.count(m->svrid) && m->state == 1) ++storedAccepted;
        EXPECT_GE(storedAccepted + 1, acknowledged.size());
        size_t repeatedAcknowledged = 0;
        manager().loginStateChange(true);
        for (int round = 0; round < 40; ++round) {
            pf::RunLoop::main().advance(1);
            const auto frames = sent;
            sent.clear();
            for (const auto& s : frames) {
                if (s.frame.cmd == PLENN::CMD_CSGetResetInfo) {
                    PLENN::SCGetResetInfoRet ret;
                    ret.items.resize(1);
                    ret.items[0].head.svrId = picture;
                    int16_t lacking = 1;
                    while (packets[picture].count(lacking)) ++lacking;
                    ret.items[0].breakPoint = lacking;
                    receive(frame(PLENN::CMD_SCGetResetInfoRet, s.frame.seqNo, ret));
                    continue;
                }
                if (s.frame.cmd != PLENN::CMD_CSSendMsg) continue;
                const int64_t id = s.msg.head.svrId;
                if (s.msg.head.msgType == 2) {
                    packets[id].insert(s.stream.head.packSeq);
                    if (s.stream.head.packNum == 0) continue;
                }
                // Repeated only under its own id, and not once stored as accepted.
                if (acknowledged.count(id)) ++repeatedAcknowledged;
                accepted.insert(id);
                ack(s);
            }
        }
        EXPECT_LE(repeatedAcknowledged, acknowledged.size() - storedAccepted);
        const auto counts = storedCounts();
        for (int64_t id : written) {
            EXPECT_EQ(counts.count(id), 1u) << id;
            EXPECT_EQ(accepted.count(id), 1u) << id;
        }
        for (const auto& m : center().getMessagesWithMobilePageIsGroup(kPeer, -1, false))
            EXPECT_EQ(m->state, 1) << m->svrid;
        // The server saw only messages of this home (the child may have stored one more than it
        // reported before the kill).
        for (int64_t id : accepted) EXPECT_EQ(counts.count(id), 1u) << id;
        if (picture) {
            EXPECT_EQ(accepted.count(picture), 1u);
            EXPECT_EQ(packets[picture].size(), kPictureSize / 1024 + 1);
        }
    }
}

}  // namespace
}  // namespace chattest
