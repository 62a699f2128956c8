// The group manager over the request engine on a manual clock: group requests the engine sends
// are kept with their sub-command and body, answers and pushes are built under the fixture
// keys, the data centre stores into the test's home folder, and what the manager tells the
// messaging contacts is recorded.
#pragma once

#include <gtest/gtest.h>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCPushMsg.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpPacket.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/NvServerEvent.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrGroupMember.h"
#include "Classes/Kernel/Message/ZrGroupNode.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Platform/Core/NotificationCenter.h"
#include "tests/Classes/Kernel/ImProtocol/EngineFixture.h"
#include "tests/support/MessagingFakes.h"

namespace grouptest {

constexpr const char* kUin = "424242";
constexpr const char* kOwn = "13800138000";

class LoggedInState : public FakeSessionState {
public:
    bool bLoginOK() const override { return true; }
};

class Contacts : public testsupport::FakeContactManager {
public:
    ImageRef GetContactHeadImage(const std::string& number) override {
        const auto found = heads.find(number);
        return found == heads.end() ? nullptr : found->second;
    }
    std::map<std::string, ImageRef> heads;
};

// The real manager with what it tells the messaging contacts recorded.
class Groups : public ZrGroupManager {
public:
    std::vector<std::string> inGroup;
    std::vector<std::pair<std::string, int>> modified;  // number, nature
    std::vector<std::vector<std::string>> cardRequests;

protected:
    void SetInGroup(const std::string& number) override { inGroup.push_back(number); }
    void ModifyContact(const Members& members) override {
        for (const auto& m : members) modified.emplace_back(m->memberId, m->nature);
    }
    void reqGetUserInfo(const std::vector<std::string>& numbers) override { cardRequests.push_back(numbers); }
};

// Keeps the notifications of the given names.
class Observer : public pf::Object {
public:
    std::vector<std::pair<std::string, pf::Value>> seen;
    void on(const pf::Notification& n) { seen.emplace_back(n.name, n.object); }
    // The group events as "event code param[ result]".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& [name, object] : seen)
            if (auto e = object.object<NvServerEvent>())
                out.push_back(e->event + " " + std::to_string(e->code) + " " + e->param.toString() +
                              (e->result.empty() ? "" : " " + e->result));
        return out;
    }
    // The object of the first notification of that name.
    pf::Value objectOf(const std::string& name) const {
        for (const auto& [n, object] : seen)
            if (n == name) return object;
        return {};
    }
    size_t count(const std::string& name) const {
        return size_t(std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == name; }));
    }
};

struct GroupRequest {
    int32_t seq = 0;
    int32_t subCmd = 0;
    pf::Data body;
};

class GroupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        state = std::make_shared<LoggedInState>();
        pf::Singletons::install<ZrApplicationState>(state);
        contacts = std::make_shared<Contacts>();
        pf::Singletons::install<ZrContactManager>(contacts);
        observer = std::make_shared<Observer>();
        for (const char* name : {ZrGroupManager::kEventNotification, "RefreshGroupInfo", "kChatView_NewMessage"})
            pf::NotificationCenter::defaultCenter().addObserver(observer, &Observer::on, name);
        ZrDataCenter::initData();
        center().setUin(std::string(kUin));
        center().setMobile(std::string(kOwn));
        NvFileManager::initUserDir();
        restart();
    }

    // A new run's manager over what is stored.
    void restart() {
        groups = std::make_shared<Groups>();
        pf::Singletons::install<ZrGroupManager>(groups);
        ZrGroupManager::GetInstance();
    }

    static ZrDataCenter& center() { return ZrDataCenter::GetInstance(); }
    static ZrGroupManager& manager() { return ZrGroupManager::GetInstance(); }

    // The group requests sent so far.
    std::vector<GroupRequest> requests() const {
        std::vector<GroupRequest> out;
        for (const SentFrame& s : sent) {
            const FrameParts parts = openFrame(s.bytes, pack);
            if (parts.frame.cmd != PLENN::CMD_CSTransGroup) continue;
            PLENNGrp::GrpPacket packet;
            EXPECT_EQ(ZrBodyDecoder::read(parts.body, packet), ZrDecodeStatus::Ok);
            out.push_back({parts.frame.seqNo, packet.subCmd, packet.payload});
        }
        return out;
    }
    template <class T>
    T lastBody(int32_t subCmd) const {
        T body;
        const auto all = requests();
        EXPECT_FALSE(all.empty());
        if (all.empty()) return body;
        EXPECT_EQ(all.back().subCmd, subCmd);
        EXPECT_EQ(ZrBodyDecoder::read(all.back().body, body), ZrDecodeStatus::Ok);
        return body;
    }

    // An answer of a group sub-command to the request with that sequence number.
    void answer(int32_t seq, int32_t subCmd, const pf::Data& body) {
        PLENNGrp::GrpPacket packet;
        packet.subCmd = subCmd;
        packet.payload = body;
        receive(reply(PLENN::CMD_SCTransGroup, seq, packet));
    }
    void answer(int32_t seq, int32_t subCmd, const marsk::KirazStructBase& body) { answer(seq, subCmd, bareBytes(body)); }
    // The answer to the last group request.
    void answerLast(int32_t subCmd, const marsk::KirazStructBase& body) {
        ASSERT_FALSE(requests().empty());
        answer(requests().back().seq, subCmd, body);
    }

    // A pushed message of the type, handed on by the drain.
    void push(int32_t msgType, const pf::Data& payload, int64_t groupId = 0, const std::string& from = "13900139000",
              int64_t svrId = 900) {
        PLENN::SCPushMsg msg;
        msg.head.msgType = msgType;
        msg.head.svrId = svrId;
        msg.head.time = 1300000000;
        msg.head.from = wireId(0, from);
        msg.head.groupId = groupId;
        msg.payload = payload;
        receive(reply(PLENN::CMD_SCPushMsg, 0, msg));
        engine().startHandleMsgTimer();
        pf::RunLoop::main().advance(ZrProtocolEngine::kDrainInterval);
    }

    // Tips messages stored in the group's conversation, oldest first.
    std::vector<std::shared_ptr<ZrMessageEntity>> stored(const std::string& groupId) {
        return center().getMessagesWithMobilePageIsGroup(groupId, -1, true);
    }
    std::vector<std::string> storedTexts(const std::string& groupId) {
        std::vector<std::string> texts;
        for (const auto& e : stored(groupId)) texts.push_back(e->content);
        return texts;
    }

    std::shared_ptr<Contacts> contacts;
    std::shared_ptr<Groups> groups;
    std::shared_ptr<Observer> observer;
};

// A member as the server describes it.
inline PLENNGrp::GrpMember member(const std::string& number, int64_t attr = 0, const std::string& nickname = "",
                                  int64_t uid = 0) {
    PLENNGrp::GrpMember m;
    m.id.uuid = uid;
    m.id.type = 1;
    m.id.tel = number;
    m.attr = attr;
    m.nickname = nickname;
    return m;
}

inline PLENNGrp::GrpInfo groupInfo(int64_t id, const std::string& name, int32_t level,
                                   const std::vector<std::string>& numbers) {
    PLENNGrp::GrpInfo g;
    g.groupId = id;
    g.name = name;
    g.level = level;
    for (const std::string& n : numbers) g.members.push_back(member(n));
    return g;
}

}  // namespace grouptest
