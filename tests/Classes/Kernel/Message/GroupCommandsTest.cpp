// Group requests as the manager builds them, group answers as the engine delivers them, the
// changed-groups cookie and the pushed group notices.
#include "Classes/Kernel/ImProtocol/PlennGrp/CSAddMembers.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSCreate.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSExitMe.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSGetChangedInfo.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSGetOneGrp.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpCmd.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpNotify.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCAddMembersRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCCreateRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCExitMeRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCGetChangedInfoRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCGetOneGrpRet.h"
#include "Classes/Kernel/ImProtocol/ZrErrorDomain.h"
#include "Platform/Core/Files.h"
#include "tests/Classes/Kernel/Message/GroupFixture.h"

namespace grouptest {
namespace {

using namespace PLENNGrp;

// Records the id pairs the engine hands to the session.
class PairState : public LoggedInState {
public:
    // The list is only appended to, so a test that wants the pairs of one answer clears it first.
    // Each entry reads "tel=uuid", which lets a whole delivery be compared with a list of strings.
    void saveUUidAndTelPair(const pf::Array& list) override {
        for (const auto& p : list) pairs.push_back(p["tel"].toString() + "=" + p["uuid"].toString());
    }
    std::vector<std::string> pairs;
};

class GroupCommandsTest : public GroupTest {
protected:
    // The base set-up installs its own logged-in state, so this one has to be installed afterwards
    // or it would be replaced. It derives from that state and therefore still reports a finished
    // login.
    void SetUp() override {
        GroupTest::SetUp();
        pairState = std::make_shared<PairState>();
        pf::Singletons::install<ZrApplicationState>(pairState);
    }
    // Sends a group request of the sub-command straight through the engine.
    std::shared_ptr<Recorder> request(const std::string& subcmd) {
        // The manager is bypassed, so the recorder sees the plain result or error the engine hands
        // to a callback. The group id is the same for each call; the answers used with it may
        // describe other groups, because they are matched by sequence number.
        auto rec = recorder();
        engine().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSTransGroup",
                                                         pf::Dict{{"subcmd", subcmd}, {"groupid", "1"}},
                                                         rec->callback());
        return rec;
    }
    std::shared_ptr<PairState> pairState;
};

TEST_F(GroupCommandsTest, CreateSendsEveryNumberWithTheOwnAppendedAndCutsLongNames) {
    std::vector<std::string> members{"13700137000", "13900139000"};
    manager().reqGroupCreateWithLevelWithGroupNameWithMembers(-2, 1, "家人", members);
    // The list is passed by reference and grows from two numbers to three, so a caller that reuses
    // it must expect the own number at the end.
    EXPECT_EQ(members.back(), kOwn);  // the caller's list gains the own number
    CSCreate create = lastBody<CSCreate>(GRPCMD_CSCreate);
    EXPECT_EQ(create.group.groupId, 0);
    EXPECT_EQ(create.group.name, "家人");
    EXPECT_EQ(create.group.flags, -2);
    EXPECT_EQ(create.group.level, 1);
    ASSERT_EQ(create.group.members.size(), 3u);
    // A number without a known account goes with uid 0; every member is of type 1.
    EXPECT_EQ(create.group.members[0], member("13700137000"));
    // This number has the known uid 77, while the first one has no account and goes out with 0.
    EXPECT_EQ(create.group.members[1].id.uuid, 77);
    EXPECT_EQ(create.group.members[2].id.tel, kOwn);
    for (const auto& m : create.group.members) EXPECT_EQ(m.id.type, 1);

    // The limit is 20 characters including the dots: a name of 21 keeps its first 17 and gets
    // "..." for 17 + 3 = 20. Characters are counted, not bytes, since the 20 Chinese characters of
    // the first case take 60 bytes in UTF-8 and still pass uncut.
    struct Case {
        std::string name, sent;
    } cases[] = {
        {"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五六七八九十"},  // 20 stay
        {"一二三四五六七八九十一二三四五六七八九十一", "一二三四五六七八九十一二三四五六七..."},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopq..."},
    };
    for (const Case& c : cases) {
        // A fresh list is needed on each pass because the call appends the own number to it. It
        // holds two other numbers because a create for a single one sends no request.
        std::vector<std::string> two{"13700137000", "13600136000"};
        manager().reqGroupCreateWithLevelWithGroupNameWithMembers(0, 0, c.name, two);
        EXPECT_EQ(lastBody<CSCreate>(GRPCMD_CSCreate).group.name, c.sent) << c.name;
    }
}

TEST_F(GroupCommandsTest, ACreateForOneOtherNumberSendsAndPostsNothing) {
    std::vector<std::string> one{"13700137000"};
    manager().reqGroupCreateWithLevelWithGroupNameWithMembers(0, 0, "x", one);
    std::vector<std::string> none;
    // An empty list of new members is dropped in the same way, before anything reaches the engine.
    manager().reqGroupAddMembersAddMembers("5", none);
    EXPECT_TRUE(requests().empty());
    // The refused create leaves the caller's list alone: the own number is appended only when the
    // request is really made.
    EXPECT_EQ(one.size(), 1u);
    EXPECT_TRUE(observer->seen.empty());
}

TEST_F(GroupCommandsTest, AddQuitOneGroupAndChangedInfoBodies) {
    // The id is 2^53 + 1, which a double cannot hold. A conversion through floating point would
    // give ...992, so the check below proves that the text is parsed as a 64-bit integer.
    manager().reqGroupAddMembersAddMembers("9007199254740993", {"13700137000", "13900139000"});
    const CSAddMembers add = lastBody<CSAddMembers>(GRPCMD_CSAddMembers);
    EXPECT_EQ(add.groupId, 9007199254740993);
    ASSERT_EQ(add.members.size(), 2u);
    // Added members get their uid looked up as in a create, but here the own number is not
    // appended: two go in and two are sent.
    EXPECT_EQ(add.members[1], member("13900139000", 0, "", 77));

    manager().reqGroupQuit("12");
    EXPECT_EQ(lastBody<CSExitMe>(GRPCMD_CSExitMe).groupId, 12);
    manager().reqOneGroup("13");
    EXPECT_EQ(lastBody<CSGetOneGrp>(GRPCMD_CSGetOneGrp).groupId, 13);

    // Without a cookie file the cookie goes empty; with one, as stored.
    manager().reqGroupGetChangedInfo();
    EXPECT_TRUE(lastBody<CSGetChangedInfo>(GRPCMD_CSGetChangedInfo).cookie.empty());
    // The file is written between two requests of the same manager, so the second check also shows
    // that the cookie is read again for each request.
    ASSERT_TRUE(pf::Files::writeAtomically(*NvFileManager::fileForGroupCookie(), pf::Data{1, 2, 3}));
    manager().reqGroupGetChangedInfo();
    EXPECT_EQ(lastBody<CSGetChangedInfo>(GRPCMD_CSGetChangedInfo).cookie, (pf::Data{1, 2, 3}));
}

TEST_F(GroupCommandsTest, AnswersBecomeTheirDictionaries) {
    GrpInfo info = groupInfo(9007199254740993, "同学", 2, {});
    info.flags = 0x1'8000'0001;  // only the low 32 bits are kept
    // The first uid is 2^32 + 77. The dictionary keeps its low 32 bits, 77, while the id pairs
    // carry the full value. The attributes 0x1ff and -3 pass through unchanged.
    info.members = {member("13900139000", 0x1ff, "小王", 0x1'0000'004d), member("13700137000", -3, "", 0)};
    const pf::Array members{
        pf::Dict{{"uuid", 77}, {"mobile", "13900139000"}, {"attr", 0x1ff}, {"nickname", "小王"}},
        pf::Dict{{"uuid", 0}, {"mobile", "13700137000"}, {"attr", -3}, {"nickname", ""}}};
    const pf::Dict group{{"groupid", "9007199254740993"},
                         {"groupname", "同学"},
                         {"flags", int32_t(0x8000'0001)},
                         {"level", 2},
                         {"membersInfo", members}};
    // Both dictionaries are taken by value, so the shared group description stays unchanged from
    // one case to the next. Keys from the second one win.
    auto with = [](pf::Dict d, pf::Dict more) {
        for (auto& [k, v] : more) d[k] = v;
        return d;
    };

    SCCreateRet created;
    created.retCode = 3;
    created.group = info;
    SCAddMembersRet added;
    added.groupId = 44;
    added.retCode = 1;
    added.members = info.members;
    SCExitMeRet left;
    left.groupId = 45;
    SCGetOneGrpRet one;
    one.group = info;

    struct Case {
        int32_t subCmd;
        // The table does not own the answers; they are locals of the test and outlive the loop.
        const marsk::KirazStructBase* body;
        pf::Dict expected;
        bool recordsIds;
    } cases[] = {
        {GRPCMD_SCCreateRet, &created, with(group, {{"retcode", 3}}), false},
        {GRPCMD_SCAddMembersRet, &added, {{"groupid", "44"}, {"retcode", 1}, {"membersInfo", members}}, false},
        {GRPCMD_SCExitMeRet, &left, {{"groupid", "45"}, {"retcode", 0}}, false},
        {GRPCMD_SCGetOneGrpRet, &one, with(group, {{"retcode", 0}}), true},
        {GRPCMD_SCSetMyAttrRet, &left, {}, false},  // not taken apart: empty, but it ends the request
    };
    for (const Case& c : cases) {
        pairState->pairs.clear();
        // The request is the same in each case although the answers differ: the sequence number
        // finds the callback, and the sub-command of the answer decides how the body is taken
        // apart.
        auto rec = request("GRPCMD_CSGetOneGrp");
        answerLast(c.subCmd, *c.body);
        ASSERT_EQ(rec->calls.size(), 1u) << c.subCmd;
        EXPECT_FALSE(rec->calls[0].error) << c.subCmd;
        EXPECT_EQ(rec->calls[0].result, pf::Value(c.expected)) << c.subCmd;
        // Only the one-group answer records the members' ids (the second has no account).
        EXPECT_EQ(pairState->pairs, c.recordsIds ? std::vector<std::string>{"13900139000=4294967373"}
                                                 : std::vector<std::string>{})
            << c.subCmd;
    }
}

TEST_F(GroupCommandsTest, AnAnswerThatDoesNotReadFailsItsRequestAtOnce) {
    SCGetOneGrpRet one;
    one.group = groupInfo(5, "a group name", 0, {"13900139000", "13700137000"});
    pf::Data cut = bareBytes(one);
    // Only the inner body is shortened. The packet is built around the cut bytes afterwards, so it
    // reads well itself and the failure comes from the group answer inside it.
    cut.resize(cut.size() - 6);
    auto rec = request("GRPCMD_CSGetOneGrp");
    answer(requests().back().seq, GRPCMD_SCGetOneGrpRet, cut);
    // The clock has not been advanced since the request, so this one call is the decoding error
    // and not a time-out.
    ASSERT_EQ(rec->calls.size(), 1u);
    ASSERT_TRUE(rec->calls[0].error);
    EXPECT_EQ(rec->calls[0].error->domain, ZrErrorDomain::kDomain);
    // A failed answer is reported to its requester alone; no notification goes out.
    EXPECT_TRUE(observer->seen.empty());
}

TEST_F(GroupCommandsTest, AChangedInfoAnswerInTwoPacketsKeepsOnlyTheLastCookieAndDeliversBoth) {
    auto rec = recorder();
    // The answers below use sequence numbers that belong to no request, so they arrive through
    // this registration by sub-command name. That is also why one callback can be called for each
    // packet.
    engine().registerCallbackWithPushRespCMDWithSelectorWithTarget("GRPCMD_SCGetChangedInfoRet", rec->callback());
    const std::string cookieFile = *NvFileManager::fileForGroupCookie();
    SCGetChangedInfoRet first;
    first.cookie = {0xc1};
    first.total = 2;
    // One of two changed groups has been delivered, so this packet is not the last. Storing its
    // cookie would make the next changed-info request present it although the rest had not
    // arrived.
    first.changed = 1;
    first.groups = {groupInfo(1, "a", 0, {"13900139000"})};
    // The helper leaves the uid at 0, and members without an account are not recorded, so one is
    // set for the pair check below.
    first.groups[0].members[0].id.uuid = 77;
    answer(900, GRPCMD_SCGetChangedInfoRet, first);
    EXPECT_FALSE(pf::Files::exists(cookieFile));
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0].result["groupsInfo"].asArray().size(), 1u);
    EXPECT_EQ(rec->calls[0].result["groupsInfo"].asArray()[0]["groupid"], pf::Value("1"));
    EXPECT_EQ(pairState->pairs, std::vector<std::string>{"13900139000=77"});

    // The copy keeps the total of 2. With the changed count now 2 as well, the answer is complete
    // and its cookie is stored.
    SCGetChangedInfoRet last = first;
    // The zero byte shows that the cookie is kept as raw bytes; handled as a C string it would
    // lose its end.
    last.cookie = {0xc2, 0x00};
    last.changed = 2;
    last.groups = {groupInfo(2, "b", 0, {}), groupInfo(3, "c", 1, {})};
    answer(901, GRPCMD_SCGetChangedInfoRet, last);
    ASSERT_EQ(rec->calls.size(), 2u);
    EXPECT_EQ(rec->calls[1].result["groupsInfo"].asArray().size(), 2u);
    EXPECT_EQ(pf::Files::read(cookieFile), (pf::Data{0xc2, 0x00}));

    // A broken answer leaves the cookie as it was.
    pf::Data cut = bareBytes(last);
    // The cut body still holds the start of the answer, but nothing of it may take effect: the
    // callback count stays at 2 and the file keeps the earlier cookie.
    cut.resize(cut.size() - 3);
    answer(902, GRPCMD_SCGetChangedInfoRet, cut);
    EXPECT_EQ(rec->calls.size(), 2u);
    EXPECT_EQ(pf::Files::read(cookieFile), (pf::Data{0xc2, 0x00}));
}

TEST_F(GroupCommandsTest, GroupNoticesReachTheManagerByType) {
    // Only one number gets a uid, so the own number in the same notice must not turn up among the
    // recorded pairs.
    auto notice = [](int32_t type, int64_t id, std::vector<std::string> numbers) {
        GrpNotify n;
        n.notifyType = type;
        n.group = groupInfo(id, "群", 0, numbers);
        for (auto& m : n.group.members) m.id.uuid = m.id.tel == "13900139000" ? 77 : 0;
        return bareBytes(n);
    };
    // Message type 9 carries a group notice whose inner type picks the action: 1 creates, 2 adds
    // members and 3 removes them. Type 4 matches none of these.
    push(9, notice(4, 70, {"13900139000", kOwn}), 0, "13900139000", 1);
    EXPECT_FALSE(manager().GetGroupNode("70"));  // an unknown kind of notice is ignored
    EXPECT_TRUE(observer->seen.empty());

    // Cleared so that the check below sees only what the creating notice records.
    pairState->pairs.clear();
    push(9, notice(1, 70, {"13900139000", kOwn}), 0, "13900139000", 2);
    ASSERT_TRUE(manager().GetGroupNode("70"));
    EXPECT_EQ(pairState->pairs, std::vector<std::string>{"13900139000=77"});  // the members' ids are recorded
    EXPECT_EQ(observer->count("RefreshGroupInfo"), 1u);
    push(9, notice(2, 70, {"13700137000"}), 0, "13900139000", 3);
    // Two members from the creating notice and one added make three.
    EXPECT_EQ(manager().GetGroupMemberSize("70"), 3);
    push(9, notice(3, 70, {"13900139000"}), 0, "13900139000", 4);
    // Removing the first member keeps the order of the others, and the added number stays behind
    // the own one.
    EXPECT_EQ(manager().GetGroupNode("70")->groupMember, (std::vector<std::string>{kOwn, "13700137000"}));

    // The list of the user's groups: a group it no longer names is gone.
    manager().InsetGroup("71");
    // A minimal body for the list push: a single vector of 64-bit ids, written and read at
    // position 0.
    struct Ids : marsk::KirazStructBase {
        std::vector<int64_t> ids;
        void writeTo(marsk::KirazOutputStream& os) const override { os.write(ids, 0); }
        void readFrom(marsk::KirazInputStream& is) override { is.read(ids, 0, true); }
    } list;
    list.ids = {71};
    // Message type 10 carries the full list of ids, not a change to it, so leaving an id out is
    // enough to remove that group.
    push(10, bareBytes(list), 0, "13900139000", 5);
    EXPECT_FALSE(manager().GetGroupNode("70"));
    EXPECT_TRUE(manager().GetGroupNode("71"));
}

}  // namespace
}  // namespace grouptest
