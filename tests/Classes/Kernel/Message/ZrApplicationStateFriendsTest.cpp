// The session's friends over the request engine on the manual clock: the paged friend list, the
// matching pass with its overlay, batches and alert, and the tips of new messaging users.
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldFrame.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqAddFriend.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqGetFriend.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPSigBatch.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCCheckUserActivedRet.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrErrorDomain.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "tests/Classes/Kernel/Message/SessionFixture.h"
#include "tests/support/AddressBookFixture.h"

namespace {

using namespace sessiontest;

// Drives a session's friend features from both ends and checks what comes out. A test starts work
// with a session method or a posted notification, then feeds in the replies, either by key through
// the engine or as a pushed body. The outcome is read from three places: the frames in sent, the
// recorded calls, and the alerts and overlay of the installed screens. Since these keep growing
// during a test, expected lists cover everything since the last clear. Delays pass only when a
// test advances the main run loop.
constexpr const char* kInBookA = "13900001111";
constexpr const char* kInBookB = "13700003333";
constexpr const char* kInBookC = "13600004444";

// Remembers the label as well as recording the call, so progressOverlayLabel answers truthfully
// whether an overlay is up. An empty optional means none is shown.
struct OverlayScreens : Screens {
    void showProgressOverlay(const std::string& label) override {
        rec("overlay " + label);
        overlay = label;
    }
    std::optional<std::string> progressOverlayLabel() const override { return overlay; }
    void dismissProgressOverlay(bool) override {
        rec("dismiss");
        overlay.reset();
    }
    std::optional<std::string> overlay;
};
struct FriendCalls : SondeUserManager {
    void batchQueryVoipAbility(const std::vector<std::string>& numbers) override {
        // Only the count is recorded, so a test sees how the numbers were grouped but not which
        // they were.
        rec("batchQueryVoipAbility " + std::to_string(numbers.size()));
    }
    void queryVoipAbilityAll() override { rec("queryVoipAbilityAll"); }
};

class FriendsTest : public SessionTest {
protected:
    // The order matters: the doubles are installed and the book saved before the address book and
    // the session start, so both start on them. The calls are cleared last to keep start-up calls
    // out of the expected lists.
    void SetUp() override {
        SessionTest::SetUp();
        pf::Singletons::install<ZrKernelScreens>(overlayScreens);
        pf::Singletons::install<SondeUserManager>(std::make_shared<FriendCalls>());
        testsupport::AddressBookFixture book;
        // The own number is a contact too, so when a test sees it left out, the reason is that it
        // is the own one and not that the book lacks it.
        for (const char* number : {kInBookA, kInBookB, kInBookC, kOwnMobile}) {
            testsupport::PersonFields person;
            person.firstName = number;
            person.phones = {{"mobile", number}};
            book.addPerson(person);
        }
        ASSERT_TRUE(book.save());
        VellABAddressBook::startup();
        startSession();
        calls().clear();
    }
    void TearDown() override { VellABAddressBook::cleanup(); }

    // The older requests sent, with their deciphered bodies.
    struct Old {
        int32_t cmd;
        int32_t seq;
        pf::Data body;
    };
    std::vector<Old> oldSent() const {
        std::vector<Old> out;
        for (const auto& f : sent) {
            // Newer requests carry a command name; an empty one marks an older request.
            if (!f.cmd.empty()) continue;
            // The older packet starts after the first 8 bytes of the frame, so both the pointer
            // and the length move by 8.
            const auto packet = ImProtocol::ReadOldFrame(f.bytes.data() + 8, f.bytes.size() - 8);
            // A body that can't be deciphered becomes empty instead of dropping the entry, so the
            // command and sequence number still show up.
            out.push_back({packet.cmd, packet.seq,
                           ZrFrameCipher::decryptBuf(packet.body, packet.encType, pack).value_or(pf::Data())});
        }
        return out;
    }
    std::vector<int32_t> pagesAsked() const {
        std::vector<int32_t> starts;
        for (const auto& o : oldSent()) {
            if (o.cmd != ImProtocol::CMD_ReqGetFriend) continue;
            ImProtocol::ReqGetFriend r;
            r.decode(o.body);
            // The request's value is the position its page starts from: 0 for the first page, 2
            // after a page that ended at 2.
            starts.push_back(r.value);
        }
        return starts;
    }
    // Gives one size per request, in sending order, so {10, 10, 5} means three requests for 25
    // friends.
    std::vector<size_t> addBatches() const {
        std::vector<size_t> sizes;
        for (const auto& o : oldSent()) {
            if (o.cmd != ImProtocol::CMD_ReqAddFriend) continue;
            ImProtocol::ReqAddFriend r;
            r.decode(o.body);
            sizes.push_back(r.friends.size());
        }
        return sizes;
    }
    // The numbers of users each signature batch asked for.
    std::vector<size_t> signatureBatches() const {
        std::vector<size_t> sizes;
        for (const auto& f : sent)
            if (f.cmd == "CMD_CSGetPSigBatch") {
                PLENN::CSGetPSigBatch body;
                const FrameParts parts = openFrame(f.bytes, pack);
                ZrBareCodec::decode(body, parts.body.data(), parts.body.size());
                sizes.push_back(body.ids.size());
            }
        return sizes;
    }
    bool cached(const std::string& number) const { return contacts->getExistContact(number) != nullptr; }
    // Hands the reply to the engine under its key, without building a frame. total is the length
    // of the whole list and end the position this page reached, counted from 0.
    static void page(int total, int end, pf::Array friends = {}) {
        ZrEngine::GetInstance().invokeFunctionForKey(
            "ReqGetFriend", pf::Dict{{"TotalNum", total}, {"EndSeq", end}, {"FriList", std::move(friends)}});
    }
    // A push of users who turned out to be messaging users.
    void opened(int total, const std::vector<std::string>& numbers) {
        // total is the count for the whole pass and may exceed the numbers in this push, which
        // lets a test spread one result over several pushes.
        PLENN::SCCheckUserActivedRet ret;
        ret.openedUserNum = total;
        for (const auto& number : numbers) {
            PLENN::IdInfo& id = ret.openedUsers.emplace_back();
            // The new entry is already counted here, so the first user gets 501. Each push starts
            // from 501 again.
            id.uuid = 500 + static_cast<int64_t>(ret.openedUsers.size());
            id.type = 1;
            id.tel = pack.fromNorToIntStr(number);
        }
        push(PLENN::CMD_SCCheckUserActivedRet, ret);
    }
    static pf::Array users(int count) {
        pf::Array list;
        // The LL suffix keeps the sum in 64 bits, as these numbers don't fit in 32. A count of 2
        // gives 15000000000 and 15000000001.
        for (int i = 0; i < count; ++i) list.push_back(pf::Dict{{"tel", std::to_string(15000000000LL + i)}});
        return list;
    }
    // Null means no alert yet. The pointer leads into the stored alerts, so fetch it again after
    // any step that may add one.
    const ZrKernelScreens::Alert* lastAlert() const {
        return overlayScreens->alerts.empty() ? nullptr : &overlayScreens->alerts.back().alert;
    }

    std::shared_ptr<OverlayScreens> overlayScreens = std::make_shared<OverlayScreens>();
    pf::UserDefaults& defaults = pf::UserDefaults::standard();
};

TEST_F(FriendsTest, TheFriendListIsPagedUntilItsLastEntry) {
    session->reqFriendList({});
    EXPECT_EQ(pagesAsked(), (std::vector<int32_t>{0}));
    page(5, 2, pf::Array{pf::Dict{{"tel", kInBookA}, {"Nature", 0}, {"uuid", "55"}}});
    EXPECT_EQ(pagesAsked(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(defaults.integer("loadFriendSeq"), 2);
    EXPECT_EQ(defaults.integer("getFriendSeq"), 2);
    // The page's pairs are kept and its numbers starred, with a tip for a contact.
    EXPECT_EQ(BusinessCardDtoSig::GetInstance().mobileToUuid(kInBookA), std::optional<std::string>("55"));
    EXPECT_TRUE(cached(kInBookA));

    // Positions count from 0, so 4 is the last of 5 entries and no third page is asked for.
    page(5, 4);
    EXPECT_EQ(pagesAsked().size(), 2u);
    EXPECT_EQ(defaults.integer("loadFriendSeq"), ZrApplicationState::kFriendListComplete);
    // The two steps bracket the delay: nothing at 0.9 s after completion, exactly one query by 1.1
    // s.
    pf::RunLoop::main().advance(0.9);
    EXPECT_TRUE(only({"queryVoipAbilityAll"}).empty());
    pf::RunLoop::main().advance(0.2);
    EXPECT_EQ(only({"queryVoipAbilityAll"}), (Calls{"queryVoipAbilityAll"}));
    // A complete list is not asked again.
    session->reqFriendList({});
    EXPECT_EQ(pagesAsked().size(), 2u);
}

TEST_F(FriendsTest, AListOfOneIsCompleteAfterItsFirstPageAndAnUnansweredPageIsAskedAgain) {
    session->reqFriendList({});
    page(1, 0);
    EXPECT_EQ(defaults.integer("loadFriendSeq"), ZrApplicationState::kFriendListComplete);
    EXPECT_EQ(pagesAsked(), (std::vector<int32_t>{0}));

    // Putting the stored position back to 0 reopens the list; while it is marked complete, a
    // request sends nothing.
    defaults.set("loadFriendSeq", 0);
    session->reqFriendList({});
    page(9, 3);  // the page from 3 never answers
    // The new session has only the stored position to go on, so it asks from 3 again. The expected
    // starts are 0, 0 after the reset, 3 after the page, and 3 from this session.
    startSession();
    session->reqFriendList({});
    EXPECT_EQ(pagesAsked(), (std::vector<int32_t>{0, 0, 3, 3}));
}

TEST_F(FriendsTest, AMatchingPassAddsTheFriendsAfterTheLastPushAndShowsHowManyAreNew) {
    // The check is sent at once only when logged in; otherwise it is put off until the login.
    session->setBLoginOK(true);
    pf::NotificationCenter::defaultCenter().postNotification("uploadContactNumber");
    EXPECT_EQ(overlayScreens->overlay, std::optional<std::string>("正在查找..."));
    pf::NotificationCenter::defaultCenter().postNotification("reqMIDMatchNewAfterIncrementalContactMatch");
    EXPECT_EQ(countSent("CMD_CSCheckUserActived"), 1);

    opened(5, {kInBookA, "15000000001"});
    // Four of the five announced users have arrived, so the pass is still open and nothing is
    // added or shown.
    opened(5, {"15000000002", kInBookB});
    EXPECT_TRUE(addBatches().empty());
    EXPECT_FALSE(lastAlert());
    opened(5, {"15000000003"});
    EXPECT_EQ(addBatches(), (std::vector<size_t>{5}));
    // The ability query goes out per push, 2 + 2 + 1, while the friends are added together in one
    // batch of 5.
    EXPECT_EQ(only({"batchQueryVoipAbility"}),
              (Calls{"batchQueryVoipAbility 2", "batchQueryVoipAbility 2", "batchQueryVoipAbility 1"}));
    EXPECT_EQ(only({"dismiss"}).size(), 1u);
    ASSERT_TRUE(lastAlert());
    EXPECT_EQ(lastAlert()->title, "查找好友");
    // Only the two in the address book are new messaging friends.
    EXPECT_EQ(lastAlert()->message, "你共有2位好友新开通了Plenn，赶紧跟TA打招呼吧！\n");
    EXPECT_EQ(lastAlert()->cancelButton, "确定");
    // The count returns to 0 with the end of the pass, so the next one doesn't start with old
    // matches.
    EXPECT_EQ(session->macthNum(), 0);

    // The accepted batch asks its users' signatures, once.
    const int32_t seq = oldSent().back().seq;
    ZrEngine::GetInstance().invokeFunctionForKey("ReqAddFriend", pf::Dict{{"respCode", 0}, {"seqNumber", seq}});
    ZrEngine::GetInstance().invokeFunctionForKey("ReqAddFriend", pf::Dict{{"respCode", 0}, {"seqNumber", seq}});
    EXPECT_EQ(signatureBatches(), (std::vector<size_t>{5}));
    // The time-out of the finished pass is gone.
    pf::RunLoop::main().advance(30);
    EXPECT_EQ(overlayScreens->alerts.size(), 1u);
}

TEST_F(FriendsTest, APassEndsAtOnceWithoutNewUsersAndAfterTheTimeOutWithoutAnAnswer) {
    pf::NotificationCenter::defaultCenter().postNotification("uploadContactNumber");
    // A total of 0 completes the pass with its first push, without waiting for the time-out.
    opened(0, {});
    ASSERT_TRUE(lastAlert());
    EXPECT_EQ(lastAlert()->message, "你暂时还没有新的好友开通Plenn\n");
    EXPECT_FALSE(overlayScreens->overlay);

    pf::NotificationCenter::defaultCenter().postNotification("uploadContactNumber");
    // Stops just short of the time-out and then just past it. The message equals the earlier one,
    // so the number of alerts is what proves a new one.
    pf::RunLoop::main().advance(ZrApplicationState::kMatchTimeOut - 0.1);
    EXPECT_EQ(overlayScreens->alerts.size(), 1u);
    pf::RunLoop::main().advance(0.2);
    ASSERT_EQ(overlayScreens->alerts.size(), 2u);
    EXPECT_EQ(lastAlert()->message, "你暂时还没有新的好友开通Plenn\n");

    // A failed push ends the pass too.
    pf::NotificationCenter::defaultCenter().postNotification("uploadContactNumber");
    session->didCSCheckUserActivedWithError({}, &ZrErrorDomain::timeOut());
    EXPECT_EQ(overlayScreens->alerts.size(), 3u);
}

TEST_F(FriendsTest, APassAfterRegistrationShowsNeitherOverlayNorAlert) {
    pf::NotificationCenter::defaultCenter().postNotification("Register_Activation_Alert");
    EXPECT_TRUE(only({"overlay"}).empty());
    // The own signature is asked too.
    EXPECT_EQ(signatureBatches(), (std::vector<size_t>{1}));
    // Not logged in: the check waits for the login.
    pf::NotificationCenter::defaultCenter().postNotification("reqMIDMatchNewAfterIncrementalContactMatch");
    EXPECT_EQ(countSent("CMD_CSCheckUserActived"), 0);
    EXPECT_TRUE(session->bCheckUserActive());
    // This push ends the silent pass; the 30 seconds after it show that no late time-out alert
    // follows either.
    opened(0, {});
    pf::RunLoop::main().advance(30);
    EXPECT_TRUE(overlayScreens->alerts.empty());
}

TEST_F(FriendsTest, FriendsAreAddedInBatchesOfTen) {
    // The edges are 10, which must not leave an empty second batch, 11, which spills one friend
    // over, and 0, which sends nothing.
    const std::vector<std::pair<int, std::vector<size_t>>> cases = {
        {25, {10, 10, 5}}, {10, {10}}, {11, {10, 1}}, {1, {1}}, {0, {}}};
    for (const auto& [count, batches] : cases) {
        // addBatches reads every frame in sent, so without this each case would also see the
        // batches of those before it.
        sent.clear();
        session->reqAddFriend(users(count));
        EXPECT_EQ(addBatches(), batches) << count;
    }
}

TEST_F(FriendsTest, TipsGoOnlyToContactsOtherThanTheOwnNumberAndNeverTwice) {
    watch({"kNewPlennFriends"});
    // Handling this contact caches it, which is why the call below, given the same number, makes
    // no tip for it.
    session->processNewPlennOnMainThread({kInBookC});
    EXPECT_EQ(only({"post"}), (Calls{"post kNewPlennFriends"}));
    EXPECT_TRUE(cached(kInBookC));

    // Of the five, the own number, the one outside the address book and the contact already
    // handled drop out. The first two book contacts remain, in the order given.
    const auto tips = session->createInviteMessage({kOwnMobile, "15000000009", kInBookA, kInBookB, kInBookC});
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->content, kInBookA);
    EXPECT_EQ(tips[0]->mobile, "10000");
    EXPECT_EQ(tips[0]->contentType, 123);
    EXPECT_EQ(tips[0]->flag, ZrMessageEntity::kFlagReceived);
    EXPECT_EQ(tips[0]->state, 1);
    EXPECT_NE(tips[0]->svrid, tips[1]->svrid);
    // Tips of one run are kept apart in time.
    EXPECT_GT(tips[1]->time, tips[0]->time);
    // Making the tips was enough to mark both contacts as handled, so the same numbers now yield
    // none.
    EXPECT_TRUE(session->createInviteMessage({kInBookA, kInBookB}).empty());

    calls().clear();
    // One number already had its tip and the other is no contact. With no tip made, the
    // notification isn't posted either.
    session->processNewPlennOnMainThread({kInBookB, "15000000009"});
    EXPECT_TRUE(only({"post"}).empty());
}

}  // namespace
