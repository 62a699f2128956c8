// The group manager: events of answers and pushes, applying group descriptions, tips messages,
// what is stored across a restart, leaving groups and member limits.
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSGetOneGrp.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpCmd.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpNotify.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCAddMembersRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCCreateRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCExitMeRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCGetOneGrpRet.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/UserDefaults.h"
#include "tests/Classes/Kernel/Message/GroupFixture.h"

namespace grouptest {
namespace {

using namespace PLENNGrp;
using Numbers = std::vector<std::string>;

constexpr const char* kWang = "13900139000";
constexpr const char* kLi = "13700137000";
constexpr const char* kZhao = "13600136000";

class GroupManagerTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        // The contacts are made anew by the base set-up, so the names are filled in after it. The
        // name with asterisks is the masked kind, which a nickname from the group may replace; the
        // others count as known names.
        contacts->nicknames = {{kWang, "小王"}, {kLi, "137*****000"}, {kZhao, "赵"}, {kOwn, "我"}};
    }
    // The user's own group, created through the server's answer.
    void create(int64_t id, const Numbers& others, const std::string& name = "家人", int32_t level = 0) {
        // The request appends the own number to the list it is given, so a copy is passed. The
        // same copy then describes the group in the answer, own number last. At least two others
        // are needed, as no request goes out for fewer.
        Numbers members = others;
        manager().reqGroupCreateWithLevelWithGroupNameWithMembers(0, level, name, members);
        SCCreateRet ret;
        ret.group = groupInfo(id, name, level, members);
        answerLast(GRPCMD_SCCreateRet, ret);
    }
    // The request has to go out first, because the answer is sent for the last group request found
    // among the sent frames.
    void oneGroup(const GrpInfo& info) {
        manager().reqOneGroup(std::to_string(info.groupId));
        SCGetOneGrpRet ret;
        ret.group = info;
        answerLast(GRPCMD_SCGetOneGrpRet, ret);
    }
    void notice(int32_t type, const GrpInfo& info) {
        GrpNotify n;
        n.notifyType = type;
        n.group = info;
        // Each notice gets a server id of its own, starting at 101, so no two notices of a test
        // share one.
        push(9, bareBytes(n), 0, kWang, ++pushId);
    }
    Numbers members(const std::string& id) {
        const auto g = manager().GetGroupNode(id);
        // The placeholder keeps an unknown group apart from a known group with no members; both
        // would otherwise compare as an empty list.
        return g ? g->groupMember : Numbers{"(none)"};
    }
    bool hasText(const std::string& id, const std::string& text) { return storedWith(id, text) != nullptr; }
    // Searches from the oldest message and returns the first with exactly this text, or null when
    // there is none.
    std::shared_ptr<ZrMessageEntity> storedWith(const std::string& id, const std::string& text) {
        for (const auto& e : stored(id))
            if (e->content == text) return e;
        return nullptr;
    }
    void clear() {
        // Dropping the sent frames as well means that later checks on requests see only what
        // follows. What the manager told the contacts is not cleared.
        observer->seen.clear();
        sent.clear();
    }
    int64_t pushId = 100;
};

TEST_F(GroupManagerTest, AnswersPostTheirEventsAndOtherCodesChangeNothing) {
    create(10, {kWang, kLi});
    EXPECT_EQ(observer->events(), Numbers{"ReqGroupCreate 0 10"});
    // The members keep the order of the server's description, with the own number last as it was
    // sent.
    EXPECT_EQ(members("10"), (Numbers{kWang, kLi, kOwn}));

    // Requests and answers are stored as functions, so each case builds its own when its turn
    // comes, after the state has been cleared.
    struct Case {
        std::function<void(ZrGroupManager&)> ask;
        int32_t subCmd;
        std::function<std::unique_ptr<marsk::KirazStructBase>()> answer;  // none: no answer, time-out
        Numbers events;
    };
    auto createRet = [](int32_t code) {
        return [code] {
            auto r = std::make_unique<SCCreateRet>();
            r->retCode = code;
            // Group 11 appears only in refused answers, so the loop can check after each case that
            // it was not created.
            r->group = groupInfo(11, "x", 0, {kWang, kLi, kOwn});
            return r;
        };
    };
    auto addRet = [](int32_t code) {
        return [code] {
            auto r = std::make_unique<SCAddMembersRet>();
            r->groupId = 10;
            r->retCode = code;
            r->members = {member(kZhao)};
            return r;
        };
    };
    auto oneRet = [](int32_t code) {
        return [code] {
            auto r = std::make_unique<SCGetOneGrpRet>();
            r->retCode = code;
            // These are the four members group 10 has once the successful add before it has been
            // applied, in another order. That is why the successful one-group case reports no
            // change of members.
            r->group = groupInfo(10, "家人", 0, {kOwn, kZhao, kLi, kWang});
            return r;
        };
    };
    auto quitRet = [](int32_t code) {
        return [code] {
            auto r = std::make_unique<SCExitMeRet>();
            r->groupId = 10;
            r->retCode = code;
            return r;
        };
    };
    auto createAsk = [](ZrGroupManager& m) {
        Numbers two{kWang, kLi};
        m.reqGroupCreateWithLevelWithGroupNameWithMembers(0, 0, "x", two);
    };
    auto addAsk = [](ZrGroupManager& m) { m.reqGroupAddMembersAddMembers("10", {kZhao}); };
    auto oneAsk = [](ZrGroupManager& m) { m.reqOneGroup("10"); };
    auto quitAsk = [](ZrGroupManager& m) { m.reqGroupQuit("10"); };
    // The cases share group 10 and depend on their order: the add must succeed before the
    // one-group answer, and the successful quit comes last because it removes the group. Code 1 is
    // reported with the event, codes 2 and 3 of create and add post nothing, and neither does a
    // time-out.
    const Case cases[] = {
        {createAsk, GRPCMD_SCCreateRet, createRet(1), {"ReqGroupCreate 1 11 人数超出限制"}},
        {createAsk, GRPCMD_SCCreateRet, createRet(2), {}},
        {createAsk, GRPCMD_SCCreateRet, nullptr, {}},
        {addAsk, GRPCMD_SCAddMembersRet, addRet(1), {"ReqGroupAddMember 1 10"}},
        {addAsk, GRPCMD_SCAddMembersRet, addRet(3), {}},
        {addAsk, GRPCMD_SCAddMembersRet, addRet(0), {"ReqGroupAddMember 0 10", "ReqGroupMemberArchChange 0 10"}},
        {oneAsk, GRPCMD_SCGetOneGrpRet, oneRet(1), {"ReqGroupMemberArch 1 10"}},
        {oneAsk, GRPCMD_SCGetOneGrpRet, oneRet(0), {"ReqGroupMemberArch 0 10"}},
        {quitAsk, GRPCMD_SCExitMeRet, quitRet(1), {"ReqGroupQuit 1 10"}},
        {quitAsk, GRPCMD_SCExitMeRet, nullptr, {}},
        {quitAsk, GRPCMD_SCExitMeRet, quitRet(0), {"ReqGroupQuit 0 10", "ReqGroupMemberArchChange 0 10"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        clear();
        c.ask(manager());
        // Without an answer the clock moves past the time-out and two more sweep intervals, so
        // that the periodic sweep has come round and ended the request.
        if (c.answer) answerLast(c.subCmd, *c.answer());
        else pf::RunLoop::main().advance(ZrProtocolEngine::kTimeOutSeconds + 2 * ZrProtocolEngine::kSweepInterval);
        EXPECT_EQ(observer->events(), c.events) << "case " << i;
        EXPECT_FALSE(manager().GetGroupNode("11")) << "case " << i;
    }
    EXPECT_FALSE(manager().GetGroupNode("10"));
}

TEST_F(GroupManagerTest, AGroupSomeoneElseCreatedIsAnnouncedAndWritesTheJoinedTips) {
    // Gives the server clock a known lead of 100 seconds, which must show up in the time of the
    // tips message below.
    pf::UserDefaults::standard().set(TimeUtils::kServerTimeOffsetKey, 100);
    GrpInfo info = groupInfo(20, "同事", 1, {kWang, kLi, kOwn});
    info.members[1].nickname = "老李";  // a stranger's masked name gives way to the group nickname
    info.members[0].nickname = "王总";  // a known name stays
    notice(1, info);
    // Unlike the answer to an own create, a pushed creation posts no group event, only the refresh
    // notification with the group's id.
    EXPECT_TRUE(observer->events().empty());
    ASSERT_EQ(observer->count("RefreshGroupInfo"), 1u);
    EXPECT_EQ(observer->objectOf("RefreshGroupInfo"), pf::Value("20"));
    EXPECT_EQ(manager().GetGroupName("20"), "同事");
    // The state is the level from the description, here 1.
    EXPECT_EQ(manager().GetGroupNode("20")->groupState, 1);

    const auto tips = stored("20");
    ASSERT_EQ(tips.size(), 1u);
    const ZrMessageEntity& e = *tips[0];
    // One message names all the joined members in the order of the description, the user included.
    EXPECT_EQ(e.content, "小王、老李、我 加入会话");
    EXPECT_EQ(e.flag, 111);
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(e.contentType, 120);
    EXPECT_EQ(e.mobile, kOwn);
    // The tips are dated one minute before the server's present time: local time plus the offset
    // of 100, minus 60. One second of tolerance covers the time the test itself takes.
    EXPECT_NEAR(e.time, pf::Clock::wallTime() + 100 - 60, 1.0);
    ASSERT_EQ(observer->count("kChatView_NewMessage"), 1u);
    const auto announced = observer->objectOf("kChatView_NewMessage").object<ZrMessageEntity>();
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->content, e.content);
    // The announced entity carries its group id, so a listener can tell which conversation the
    // message belongs to.
    EXPECT_EQ(announced->groupid, std::optional<std::string>("20"));

    // Members who leave, and a local tip of the conversation.
    notice(3, groupInfo(20, "", 0, {kWang, kLi}));
    EXPECT_EQ(members("20"), Numbers{kOwn});
    // The leaving notice brings no nicknames, so the masked contact name is shown here although
    // the joined tips used the group nickname.
    EXPECT_TRUE(hasText("20", "小王、137*****000 退出会话"));
    manager().insertTipsMessageContent("20", "本地提示");
    const auto local = storedWith("20", "本地提示");
    ASSERT_TRUE(local);
    // A local tip is stored with other values than the joined tips above, 255 and 121 against 2
    // and 120, so code that reads them can tell the two kinds apart.
    EXPECT_EQ(local->state, 255);
    EXPECT_EQ(local->contentType, 121);
    EXPECT_EQ(local->playstate, 8);
    EXPECT_EQ(local->flag, 0);
    // One announcement each for joining, leaving and the local tip.
    EXPECT_EQ(observer->count("kChatView_NewMessage"), 3u);
}

TEST_F(GroupManagerTest, OneGroupWithTheSameMembersInAnotherOrderOnlyReportsTheArchive) {
    create(10, {kWang, kLi});
    // Creating the group has already written tips, so the count is taken here and compared, not
    // expected to be zero.
    const size_t tips = stored("10").size();
    clear();
    // Members are compared as a set: the same three numbers in another order mean that nobody
    // joined or left, so no tips are written.
    oneGroup(groupInfo(10, "别名", 0, {kOwn, kLi, kWang}));
    EXPECT_EQ(observer->events(), Numbers{"ReqGroupMemberArch 0 10"});
    EXPECT_EQ(stored("10").size(), tips);
    EXPECT_EQ(observer->count("kChatView_NewMessage"), 0u);
    EXPECT_EQ(manager().GetGroupName("10"), "家人");  // a known name is kept
}

TEST_F(GroupManagerTest, OneGroupWorksOutWhoJoinedAndLeftAndWritesNameAndLevel) {
    create(10, {kWang, kLi});
    // A group put in locally has no name yet; it is used further down, where the server's name is
    // taken over.
    manager().InsetGroup("12");
    clear();
    // Against the stored three, one number is new and one is missing, so the answer means one
    // joined and one left. The list itself is taken over in the server's order.
    GrpInfo info = groupInfo(10, "别名", 2, {kWang, kZhao, kOwn});
    info.members[1].attr = 0x1ff;
    oneGroup(info);
    EXPECT_EQ(members("10"), (Numbers{kWang, kZhao, kOwn}));
    EXPECT_EQ(observer->events(), (Numbers{"ReqGroupMemberArch 0 10", "ReqGroupMemberArchChange 0 10"}));
    // One message from creating the group, one for the member who joined and one for the member
    // who left.
    EXPECT_EQ(storedTexts("10").size(), 3u);
    EXPECT_TRUE(hasText("10", "赵 加入会话"));
    EXPECT_TRUE(hasText("10", "137*****000 退出会话"));
    // The nature is the low byte of the attribute read as signed: 0x1ff gives 0xff, which is -1.
    // The own number follows in the description but is not the last one changed.
    EXPECT_EQ(groups->modified.back(), (std::pair<std::string, int>{kZhao, -1}));

    // More joined than the count says left: the ones missing are worked out all the same.
    oneGroup(groupInfo(10, "", 2, {kZhao, kLi, kOwn}));
    EXPECT_TRUE(hasText("10", "137*****000 加入会话"));
    EXPECT_TRUE(hasText("10", "小王 退出会话"));

    // A group without a name takes the server's.
    oneGroup(groupInfo(12, "同事", 0, {kWang, kOwn}));
    EXPECT_EQ(manager().GetGroupName("12"), "同事");

    // From here on the values come from storage, which shows that name, level and members were
    // written and not just held in memory.
    restart();
    EXPECT_EQ(manager().GetGroupName("10"), "家人");
    EXPECT_EQ(manager().GetGroupNode("10")->groupState, 2);
    EXPECT_EQ(members("10"), (Numbers{kZhao, kLi, kOwn}));
    EXPECT_EQ(manager().GetGroupName("12"), "同事");
    EXPECT_EQ(members("12"), (Numbers{kWang, kOwn}));
}

TEST_F(GroupManagerTest, ACreatePushForAStoredGroupRewritesItsRowAndAddMembersSkipsThosePresent) {
    create(10, {kWang, kLi});
    // A creation notice describes the group afresh: name and level are replaced too, whereas a
    // one-group answer keeps a name that is already known.
    notice(1, groupInfo(10, "新家", 1, {kWang, kZhao, kOwn}));
    EXPECT_EQ(members("10"), (Numbers{kWang, kZhao, kOwn}));
    restart();
    EXPECT_EQ(members("10"), (Numbers{kWang, kZhao, kOwn}));
    EXPECT_EQ(manager().GetGroupName("10"), "新家");
    EXPECT_EQ(manager().GetGroupNode("10")->groupState, 1);

    clear();
    // One number is already a member and the other is named twice, so exactly one is appended, at
    // the end of the list.
    notice(2, groupInfo(10, "", 0, {kZhao, kLi, kLi}));
    EXPECT_EQ(members("10"), (Numbers{kWang, kZhao, kOwn, kLi}));
    EXPECT_TRUE(hasText("10", "137*****000 加入会话"));
    EXPECT_FALSE(hasText("10", "赵 加入会话"));
    // An add by notice posts the change event alone; the event for an add request belongs to the
    // answer of a request.
    EXPECT_EQ(observer->events(), Numbers{"ReqGroupMemberArchChange 0 10"});
    restart();
    EXPECT_EQ(members("10"), (Numbers{kWang, kZhao, kOwn, kLi}));

    // Members added to a group not known yet: the group is asked for instead.
    clear();
    // The notice names only the new members, too little to build the group from, so no partial
    // group is made and the full description is requested.
    notice(2, groupInfo(30, "", 0, {kZhao}));
    EXPECT_FALSE(manager().GetGroupNode("30"));
    EXPECT_EQ(lastBody<CSGetOneGrp>(GRPCMD_CSGetOneGrp).groupId, 30);
}

TEST_F(GroupManagerTest, OnlyQuittingOrTheServersListRemovesAGroup) {
    create(10, {kWang, kLi});
    create(11, {kWang, kZhao});
    const std::string database = *NvFileManager::fileForMessageDB("10");
    // Creating the group has stored a tips message, so its database exists; without this check its
    // absence after the quit would prove nothing.
    ASSERT_TRUE(pf::Files::exists(database));

    // Someone else leaving keeps the group.
    notice(3, groupInfo(10, "", 0, {kLi}));
    ASSERT_TRUE(manager().GetGroupNode("10"));

    manager().reqGroupQuit("10");
    SCExitMeRet quit;
    quit.groupId = 10;
    answerLast(GRPCMD_SCExitMeRet, quit);
    EXPECT_FALSE(manager().GetGroupNode("10"));
    // Quitting takes the stored conversation with it, not only the entry in the manager.
    EXPECT_FALSE(pf::Files::exists(database));
    EXPECT_EQ(manager().groups(), Numbers{"11"});

    // The list can only remove: 99 is named but not known here, and it is not added.
    manager().didSCGroupRefreshList(pf::Dict{{"11", "11"}, {"99", "99"}});
    EXPECT_EQ(manager().groups(), Numbers{"11"});
    manager().didSCGroupRefreshList(pf::Dict{{"99", "99"}});
    EXPECT_TRUE(manager().groups().empty());
    // A removal that touched only memory would bring the groups back at this point.
    restart();
    EXPECT_TRUE(manager().groups().empty());
}

TEST_F(GroupManagerTest, MembersAreMarkedAsMetInAGroupAndTheirCardsTakeTheAttribute) {
    GrpInfo info = groupInfo(20, "同事", 0, {kWang, kOwn});
    info.members[0].attr = 2;
    notice(1, info);
    // The own number is marked as well, in the order of the member list.
    EXPECT_EQ(groups->inGroup, (Numbers{kWang, kOwn}));
    // The attribute of each member arrives as the nature of the contact: 2 for the first and 0
    // where none was set.
    EXPECT_EQ(groups->modified, (std::vector<std::pair<std::string, int>>{{kWang, 2}, {kOwn, 0}}));
    EXPECT_EQ(manager().GetGroupMember("20"), (Numbers{kWang, kOwn}));
    // Reading the members has a side effect: the call above requested the user cards of all of
    // them in one go.
    EXPECT_EQ(groups->cardRequests, (std::vector<Numbers>{{kWang, kOwn}}));
    // An unknown group gives no list at all, which differs from an empty one.
    EXPECT_EQ(manager().GetGroupMember("21"), std::nullopt);
    restart();
    EXPECT_EQ(groups->inGroup, (Numbers{kWang, kOwn}));  // the stored members at start
}

TEST_F(GroupManagerTest, LookupsOfUnknownGroupsAndLocalNames) {
    EXPECT_EQ(manager().GetGroupName("5"), "群聊");
    EXPECT_EQ(manager().GetGroupMemberSize("5"), 0);
    EXPECT_FALSE(manager().GetGroupHeaderImage("5"));
    // An unknown group reads as 0, the same as a known group whose flag was not set, so the value
    // does not tell whether the group exists.
    EXPECT_EQ(manager().GetGroupNodeOffLine("5"), 0);
    // Now the group is known but nameless, and the default name still shows.
    manager().InsetGroup("5");
    EXPECT_EQ(manager().GetGroupName("5"), "群聊");
    manager().SetGroupNodeOffLine("5", 1);
    EXPECT_EQ(manager().GetGroupNodeOffLine("5"), 1);
    manager().ReqGroupModifyNameName("5", "书友");
    EXPECT_TRUE(requests().empty());  // the server is not told
    restart();
    EXPECT_EQ(manager().GetGroupName("5"), "书友");
    // An empty name takes the local name away again, and the lookup falls back to the default.
    manager().ReqGroupModifyNameName("5", "");
    EXPECT_EQ(manager().GetGroupName("5"), "群聊");
}

TEST_F(GroupManagerTest, MemberLimitsByLevel) {
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_EQ(defaults.object(ZrGroupManager::kMaxGroupMemberNumKey), pf::Value(20));  // stored at start
    // The start has already stored the normal limit, so it is removed to see the built-in values.
    defaults.remove(ZrGroupManager::kMaxGroupMemberNumKey);
    // Level 7 stands for a level the manager has no limit of its own for.
    for (int level : {0, 1, 2, 7}) {
        manager().InsetGroup(std::to_string(level));
        manager().GetGroupNode(std::to_string(level))->groupState = level;
    }
    // The normal limit applies to level 0 only through its setting: with 25 stored, group 0 moves
    // from 20 to 25, while level 7 and an unknown group stay at the built-in 20.
    struct Case {
        std::string group;
        int fallback, stored;
    } cases[] = {{"0", 20, 25}, {"1", 50, 60}, {"2", 100, 200}, {"7", 20, 20}, {"unknown", 20, 20}};
    for (const Case& c : cases) EXPECT_EQ(manager().getGroupMemberLimit(c.group), c.fallback) << c.group;
    EXPECT_EQ(manager().getNormalGroupMemberLimit(), 20);
    defaults.set(ZrGroupManager::kMaxGroupMemberNumKey, 25);
    defaults.set(ZrGroupManager::kMaxPrivilegeGroupMemberNumKey, 60);
    defaults.set(ZrGroupManager::kMaxSuperGroupMemberNumKey, 200);
    for (const Case& c : cases) EXPECT_EQ(manager().getGroupMemberLimit(c.group), c.stored) << c.group;
    EXPECT_EQ(manager().getNormalGroupMemberLimit(), 25);
    restart();  // a stored limit is kept
    EXPECT_EQ(defaults.object(ZrGroupManager::kMaxGroupMemberNumKey), pf::Value(25));
}

TEST_F(GroupManagerTest, AGroupMessageOfAnUnknownGroupAsksForThatGroup) {
    ZrMsgManager::initMng();
    // Group 56 is made known first, so a message in it must cause no request; only then does the
    // request for 55 show that being unknown is the reason.
    manager().InsetGroup("56");
    const pf::Data text{'h', 'i'};
    push(1, text, 56, kWang, 1);
    EXPECT_TRUE(requests().empty());
    push(1, text, 55, kWang, 2);
    EXPECT_EQ(lastBody<CSGetOneGrp>(GRPCMD_CSGetOneGrp).groupId, 55);
    // Group id 0 marks a message outside any group, so the count stays at the one request made for
    // 55.
    push(1, text, 0, kWang, 3);
    EXPECT_EQ(requests().size(), 1u);
}

}  // namespace
}  // namespace grouptest
