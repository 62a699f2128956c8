// The message manager and the sending entities over the request engine on a manual clock: the
// engine's frames are kept (or dropped while "the link is down"), answers and pushes are built
// under the fixture keys, and the data centre stores into the test's home folder.
#pragma once

#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/Plenn/CSSendMsg.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCSendMsgRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/StreamData.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Platform/Core/NotificationCenter.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/Classes/Kernel/Message/StoreFixture.h"

namespace chattest {

using storetest::kOwnMobile;
using storetest::kUin;
constexpr const char* kPeer = "13900139000";

class LoggedInState : public storetest::State {
public:
    bool bLoginOK() const override { return loggedIn; }
    bool loggedIn = true;
};

// Counts the notifications of the given names, keeping their objects.
class Observer : public pf::Object {
public:
    std::vector<std::pair<std::string, pf::Value>> seen;
    void on(const pf::Notification& n) { seen.emplace_back(n.name, n.object); }
    size_t count(const std::string& name) const {
        return size_t(std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == name; }));
    }
};

struct SentMessage {
    PLENN::Frame frame;
    PLENN::CSSendMsg msg;           // for CMD_CSSendMsg
    PLENN::StreamData stream;       // for stream packets
    pf::Data body;
    int32_t priority = 0;
    int32_t tag = 0;
};

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override { startInstance(); }

    // What a run's start-up does: the account, its stored messages, the engine and the manager.
    void startInstance() {
        pf::Clock::useManual();
        groups = std::make_shared<storetest::Groups>();
        pf::Singletons::install<ZrGroupManager>(groups);
        state = std::make_shared<LoggedInState>();
        pf::Singletons::install<ZrApplicationState>(state);
        ZrDataCenter::initData();
        center().setUin(std::string(kUin));
        center().setMobile(std::string(kOwnMobile));
        center().doLoadMessageInfo();
        engine().setEnvironments(&pack, &result);
        engine().setFrameSink([this](const pf::Data& f, const std::string&, int32_t p, int32_t t) {
            if (linkDown) return;
            SentMessage s;
            FrameParts parts = openFrame(f, pack);
            s.frame = parts.frame;
            s.body = parts.body;
            s.priority = p;
            s.tag = t;
            if (s.frame.cmd == PLENN::CMD_CSSendMsg) {
                ZrBodyDecoder::read(s.body, s.msg);
                if (s.msg.head.msgType == 2) ZrBodyDecoder::read(s.msg.payload, s.stream);
            }
            if (onSent) onSent(s);
            sent.push_back(std::move(s));
        });
        observer = std::make_shared<Observer>();
        for (const char* name : {"kMessageList_NewMessage", "kChatView_NewMessage", "kChatView_StateMessage",
                                 "kPlugin_newMessage", "getOffLineMsgNotify", "kChatView_PlayPttMessage"})
            pf::NotificationCenter::defaultCenter().addObserver(observer, &Observer::on, name);
        ZrMsgManager::initMng();
    }

    static ZrProtocolEngine& engine() { return ZrProtocolEngine::GetInstance(); }
    static ZrDataCenter& center() { return ZrDataCenter::GetInstance(); }
    static ZrMsgManager& manager() { return ZrMsgManager::GetInstance(); }

    std::vector<SentMessage> sentOf(int32_t cmd) const {
        std::vector<SentMessage> out;
        for (const auto& s : sent)
            if (s.frame.cmd == cmd) out.push_back(s);
        return out;
    }

    pf::Data frame(int32_t cmd, int32_t seq, const marsk::KirazStructBase& body, int32_t code = 0) const {
        pf::Data bytes;
        ZrBareCodec::encode(body, bytes);
        PLENN::Head head;
        head.version = 0x0203;
        head.resultCode = code;
        pf::Data headBytes;
        head.encode(headBytes);
        PLENN::Frame f;
        f.uin = pack.uinValue;
        f.seqNo = seq;
        f.cmd = cmd;
        f.encryptType = 2;
        f.head = ZrFrameCipher::encryptPack(headBytes, 2, pack).value_or(headBytes);
        f.body = ZrFrameCipher::encryptPack(bytes, 2, pack).value_or(bytes);
        pf::Data out;
        f.encode(out);
        return out;
    }
    void receive(const pf::Data& payload) {
        engine().didRecvNewDrolvBuffer(payload.data(), static_cast<int32_t>(payload.size()));
    }
    void ack(const SentMessage& s, int32_t code = 0) {
        PLENN::SCSendMsgRet ret;
        ret.svrId = s.msg.head.svrId;
        receive(frame(PLENN::CMD_SCSendMsgRet, s.frame.seqNo, ret, code));
    }
    // A pushed message from the peer.
    pf::Data push(int32_t msgType, int64_t svrId, const pf::Data& payload, const std::string& from = kPeer,
                  int64_t groupId = 0) const {
        PLENN::SCPushMsg msg;
        msg.head.msgType = msgType;
        msg.head.svrId = svrId;
        msg.head.time = 1300000000;
        msg.head.from.tel = "86" + from;
        msg.head.from.type = 1;
        msg.head.groupId = groupId;
        msg.payload = payload;
        return frame(PLENN::CMD_SCPushMsg, 0, msg);
    }
    static pf::Data bytes(const std::string& s) { return pf::Data(s.begin(), s.end()); }
    pf::Data streamPacket(int32_t kind, int16_t seq, int32_t length, int16_t count, const pf::Data& data) const {
        PLENN::StreamData s;
        s.head.streamType = kind;
        s.head.packSeq = seq;
        s.head.length = length;
        s.head.packNum = count;
        s.data = data;
        pf::Data out;
        s.encode(out);
        return out;
    }

    std::vector<std::shared_ptr<ZrMessageEntity>> stored(const std::string& peer = kPeer) {
        return center().getMessagesWithMobilePageIsGroup(peer, -1, false);
    }
    std::shared_ptr<ZrMessageEntity> storedById(int64_t svrid, const std::string& peer = kPeer) {
        for (auto& e : stored(peer))
            if (e->svrid == svrid) return e;
        return nullptr;
    }

    testsupport::FakePackEnvironment pack;
    FakeResultEnvironment result;
    std::shared_ptr<storetest::Groups> groups;
    std::shared_ptr<LoggedInState> state;
    std::shared_ptr<Observer> observer;
    std::vector<SentMessage> sent;
    // Called with each frame as it leaves, before it is recorded.
    std::function<void(const SentMessage&)> onSent;
    bool linkDown = false;
};

}  // namespace chattest
