// The banner store on disk, the selection by location with its conditions, the expiry timer
// and closing a picture.
#include "Classes/Kernel/Tools/ZrPushbannarManager.h"

#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"
#include "tests/Classes/Kernel/Tools/BannerStoreFixture.h"

namespace {

using namespace bannertest;

TEST_F(BannerStoreTest, SelectionTable) {
    // The entries come from a function because they have to be built inside the loop, after the
    // picture folder has been cleared. The expected numbers are the sequence ids of the pictures
    // offered, in order.
    const struct Case {
        const char* name;
        std::function<pf::Array()> entries;
        int location;
        std::vector<int> expected;
        double later = 0;  // seconds the clock moves after the load
    } cases[] = {
        {"types 1 and 9999 only",
         [] {
             // Types 2 and 0 are left out, so pictures 2 and 4 are missing.
             return pf::Array{entry("a", 100, {picture(1)}, 1), entry("b", 100, {picture(2)}, 2),
                              entry("c", 100, {picture(3)}, 9999), entry("d", 100, {picture(4)}, 0)};
         },
         0, {1, 3}},
        {"an exclusive banner after two ordinary ones is shown alone",
         [] {
             // The exclusive banner pushes out pictures 1 and 2 collected before it as well as
             // picture 5 after it.
             return pf::Array{entry("a", 100, {picture(1)}), entry("b", 100, {picture(2)}),
                              entry("c", 100, {picture(3), picture(4)}, 1, true), entry("d", 100, {picture(5)})};
         },
         0, {3, 4}},
        {"an exclusive banner failing its conditions leaves nothing",
         [] {
             // The exclusive banner is chosen before its condition decides, so its failure also
             // takes picture 1 of the ordinary banner away.
             return pf::Array{entry("a", 100, {picture(1)}), entry("b", 100, {condition(2, 1, 1), picture(3)}, 1, true)};
         },
         0, {}},
        {"the last condition's verdict counts (fails, then holds)",
         [] { return pf::Array{entry("a", 100, {condition(1, 1, 1), condition(2, 1, 0), picture(3)})}; }, 0, {3}},
        {"the last condition's verdict counts (holds, then fails)",
         [] { return pf::Array{entry("a", 100, {condition(1, 1, 0), condition(2, 1, 1), picture(3)})}; }, 0, {}},
        {"location 0 ignores the show time",
         [] { return pf::Array{entry("a", 100, {picture(1, 0, now() + 50), picture(2, 4301, 0)})}; }, 0, {1}},
        {"4301 with a future show time is not offered",
         [] {
             // Picture 1 is due in 50 seconds and stays out. Picture 2 was due a second ago,
             // picture 3 has no show time, and picture 4 belongs to another location.
             return pf::Array{entry("a", 100, {picture(1, 4301, now() + 50), picture(2, 4301, now() - 1),
                                               picture(3, 4301, 0), picture(4, 0)})};
         },
         4301, {2, 3}},
        {"a picture without its file is not offered",
         [] { return pf::Array{entry("a", 100, {picture(1), picture(2, 0, 0, "2_gone.png")})}; }, 0, {1}},
        {"an expired banner ahead of valid ones is skipped",
         [] { return pf::Array{entry("a", 10, {picture(1)}), entry("b", 100, {picture(2)})}; }, 0, {2}, 20},
        {"a banner ending now is still offered",
         [] { return pf::Array{entry("a", 10, {picture(1)})}; }, 0, {1}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse sequence ids and so file names; a file left by an earlier row would make
        // a picture look present.
        pf::Files::remove(imageFolder());
        writeStore(c.entries());
        manager().LoadPushBannarInfo();
        // Deleted after the load, so the banner is in memory while its file is missing. For rows
        // without such a picture this does nothing.
        pf::Files::remove(imageFolder() + "/2_gone.png");
        // Moved after the load, so that the end is judged by the selection itself. A banner ending
        // after 10 seconds is gone at 20 but still offered at exactly 10.
        pf::Clock::advanceManual(c.later);
        EXPECT_EQ(offered(c.location), c.expected);
        // Turned back so that the next row starts from the same time.
        pf::Clock::advanceManual(-c.later);
    }
}

TEST_F(BannerStoreTest, PictureEntriesCarryTheBannerAndCommandFields) {
    writeStore({entry("b7", 100, {picture(12, 0)})});
    manager().LoadPushBannarInfo();
    const auto pictures = manager().checkToolBarTopHasPushbannar();
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->size(), 1u);
    // The comparison covers the kinds of the values too: location and show time are numbers, while
    // the sequence id is handed out as the string "12".
    EXPECT_EQ((*pictures)[0], pf::Value(pf::Dict{{"kPicLocalPath", imageFolder() + "/1_p12.png"},
                                                 {"kPicLinkUrl", "http://link/12"},
                                                 {"kBanarID", "b7"},
                                                 {"kBanarName", "Bb7"},
                                                 {"kBanarImgLoction", 0},
                                                 {"kBanarShowTime", 0},
                                                 {"kBanarTitle", "t12"},
                                                 {"kBanarSeqID", "12"}}));
}

TEST_F(BannerStoreTest, MessagingCondition) {
    // The two conditions are opposites, so one banner is offered in each case: picture 2 when
    // messaging is available and picture 4 when it is not.
    writeStore({entry("a", 100, {condition(1, 1, 1), picture(2)}), entry("b", 100, {condition(3, 1, 0), picture(4)})});
    manager().LoadPushBannarInfo();
    // Messaging needs both a full own number and a usable account. "13" is too short, and having
    // no number counts the same as not being available.
    const struct {
        std::optional<std::string> own;
        bool usable;
        std::vector<int> expected;
    } cases[] = {{"13800000000", true, {2}}, {"13", true, {4}}, {"13800000000", false, {4}}, {std::nullopt, true, {4}}};
    // The store is not loaded again between the cases, so the condition has to be judged afresh at
    // each selection.
    for (const auto& c : cases) {
        account->own = c.own;
        account->usable = c.usable;
        EXPECT_EQ(offered(0), c.expected) << c.own.value_or("none") << " " << c.usable;
    }
}

TEST_F(BannerStoreTest, BoundAccountConditionReadsTheStoredPasswordAndMovesAnOldCopy) {
    // Opposite conditions again: picture 2 stands for a bound account, picture 4 for none.
    writeStore({entry("a", 100, {condition(1, 2, 2), picture(2)}), entry("b", 100, {condition(3, 2, 0), picture(4)})});
    manager().LoadPushBannarInfo();
    auto& defaults = pf::UserDefaults::standard();
    EXPECT_EQ(offered(0), std::vector<int>{4}) << "no account";
    defaults.set(PBAccountCryptUtil::kUserNameKey, "vell01");
    EXPECT_EQ(offered(0), std::vector<int>{4}) << "a name without a password";

    // Puts the encoded password where the older copy was kept, in the user defaults, with nothing
    // in the keychain yet.
    defaults.set(PBAccountCryptUtil::kPasswordKey, *PBAccountCryptUtil::encodeKeys("pw1"));
    EXPECT_EQ(offered(0), std::vector<int>{2}) << "the older copy alone";
    // Judging the condition has a side effect: the password is decoded, stored in the keychain
    // under the account name and removed from the defaults.
    EXPECT_FALSE(defaults.contains(PBAccountCryptUtil::kPasswordKey));
    EXPECT_EQ(pf::sec::Keychain::passwordForService(PBAccountCryptUtil::kPasswordService, "vell01"), "pw1");
    // The defaults no longer hold a password, so this answer rests on the keychain copy.
    EXPECT_EQ(offered(0), std::vector<int>{2}) << "now from the keychain";

    defaults.set(PBAccountCryptUtil::kUserNameKey, "");
    EXPECT_EQ(offered(0), std::vector<int>{4}) << "an empty name";
}

TEST_F(BannerStoreTest, LoadAndSaveRemoveExpiredBannersAndTheirFiles) {
    // A banner without an end time is treated as expired when the store is loaded.
    auto noEnd = entry("none", std::nullopt, {picture(1)});
    writeStore({entry("old", -1, {picture(2)}), noEnd, entry("now", 0, {picture(3)}), entry("ok", 30, {picture(4)}),
                entry("later", 60, {picture(5)})});
    manager().LoadPushBannarInfo();
    // The load removes a banner that ends at this very moment, although a selection would still
    // offer it. The picture files go together with their banners.
    for (int seq : {1, 2, 3}) EXPECT_FALSE(pf::Files::exists(imageFolder() + "/1_p" + std::to_string(seq) + ".png")) << seq;
    ASSERT_EQ((*manager().pushBannarInfo())["kPushBannarInfo"].asArray().size(), 2u);

    pf::Clock::advanceManual(30);
    // Banner "ok" ends right now. The selection still offers its picture 4, and it is the save
    // below that drops it.
    EXPECT_EQ(offered(0), (std::vector<int>{4, 5}));
    manager().savePushBannarInfo(false);
    const auto stored = storedEntries();
    // After 30 seconds only the banner with 60 seconds is left in the store, and the file of the
    // other one is deleted.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["kPushBannarBaseInfo"], pf::Value("later"));
    EXPECT_FALSE(pf::Files::exists(imageFolder() + "/1_p4.png"));
    EXPECT_TRUE(pf::Files::exists(imageFolder() + "/1_p5.png"));
}

TEST_F(BannerStoreTest, SaveWithAdjustTurnsTypeTwoIntoShown) {
    writeStore({entry("a", 100, {picture(1)}, 2), entry("b", 100, {picture(2)}, 3)});
    manager().LoadPushBannarInfo();
    EXPECT_EQ(offered(0), std::vector<int>{});
    // Without the adjustment the type is stored as it was.
    manager().savePushBannarInfo(false);
    EXPECT_EQ(storedEntries()[0]["kPushBannarExcType"], pf::Value(2));
    manager().savePushBannarInfo(true);
    // The adjustment turns 2 into 9999, one of the two types that are offered, and leaves type 3
    // alone.
    EXPECT_EQ(storedEntries()[0]["kPushBannarExcType"], pf::Value(9999));
    EXPECT_EQ(storedEntries()[1]["kPushBannarExcType"], pf::Value(3));
    // The banner is offered without another load, so the adjustment also changed the list in
    // memory.
    EXPECT_EQ(offered(0), std::vector<int>{1});
}

TEST_F(BannerStoreTest, AMissingOrDamagedStoreStartsEmpty) {
    manager().LoadPushBannarInfo();
    EXPECT_EQ(*manager().pushBannarInfo(), (pf::Dict{{"kNextTimeUpdateInterVal", 0}, {"kPushBannarInfo", pf::Array{}}}));
    EXPECT_EQ(offered(0), std::vector<int>{});

    // A property list cut off in the middle of a string, so it cannot be parsed.
    const std::string junk = "<?xml version=\"1.0\"?><plist><dict><key>kPushBannarInfo</key><array><string>x";
    ASSERT_TRUE(pf::Files::writeAtomically(storeFile(), pf::Data(junk.begin(), junk.end())));
    manager().LoadPushBannarInfo();
    EXPECT_EQ((*manager().pushBannarInfo())["kPushBannarInfo"], pf::Value(pf::Array{}));

    // Wrong kinds inside a readable store are dropped, the rest kept.
    ASSERT_TRUE(pf::PropertyList::writeFile(
        storeFile(),
        pf::Dict{{"kPushBannarInfo", pf::Array{"text", 5, entry("a", 100, {picture(1), "x", 7})}}},
        pf::PropertyList::Format::Xml));
    // Both levels are filtered: the text and the number among the banners, and the "x" and 7 among
    // the commands of banner "a". Picture 1 survives.
    manager().LoadPushBannarInfo();
    EXPECT_EQ(offered(0), std::vector<int>{1});
}

TEST_F(BannerStoreTest, ExpiryTimerIsArmedForTheEarliestEndAndTellsTheDelegate) {
    writeStore({entry("a", 50, {picture(1)}), entry("b", 20, {picture(2)}), entry("c", 90, {picture(3)})});
    manager().LoadPushBannarInfo();
    // The ends are 50, 20 and 90 seconds away, so the timer must follow banner "b" although it is
    // not the first in the list.
    EXPECT_EQ(offered(0), (std::vector<int>{1, 2, 3}));
    pf::RunLoop::main().advance(19);
    EXPECT_EQ(refreshes->count, 0);
    // Reaches 20 seconds, the end of banner "b".
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(refreshes->count, 1);
    ASSERT_EQ(storedEntries().size(), 2u) << "the timer's save removes the expired banner";
    EXPECT_EQ(offered(0), (std::vector<int>{1, 3}));
    // Reaches 50 seconds, the end of banner "a". The second refresh shows that the timer was armed
    // again after it had fired.
    pf::RunLoop::main().advance(30);
    EXPECT_EQ(refreshes->count, 2);
    EXPECT_EQ(storedEntries().size(), 1u);

    // A save with adjust stops the timer.
    EXPECT_EQ(offered(0), std::vector<int>{3});
    manager().savePushBannarInfo(true);
    // Runs past the end of banner "c" at 90 seconds. A timer still armed would raise the count to
    // 3.
    pf::RunLoop::main().advance(100);
    EXPECT_EQ(refreshes->count, 2);
}

TEST_F(BannerStoreTest, CloseRemovesTheFirstMatchingPictureOfEachBannerAndSaves) {
    const std::string shared = "1_shared.png";
    // Three pictures in two banners use the same file, which shows how far one close reaches.
    writeStore({entry("a", 100, {picture(1, 0, 0, shared), picture(2, 0, 0, shared), picture(3)}),
                entry("b", 100, {picture(4, 0, 0, shared)}), entry("c", 100, {picture(5)})});
    manager().LoadPushBannarInfo();
    const std::string path = imageFolder() + "/" + shared;
    // A path that matches no picture returns false and does not trouble the delegate.
    EXPECT_FALSE(manager().closeToolBarTopPushBannarByFilePath(""));
    EXPECT_FALSE(manager().closeToolBarTopPushBannarByFilePath("/"));
    EXPECT_FALSE(manager().closeToolBarTopPushBannarByFilePath(imageFolder() + "/none.png"));
    EXPECT_EQ(refreshes->count, 0);

    ASSERT_TRUE(manager().closeToolBarTopPushBannarByFilePath(path));
    EXPECT_EQ(refreshes->count, 1);
    // The file is deleted although picture 2 of banner "a" still names it.
    EXPECT_FALSE(pf::Files::exists(path));
    const auto stored = storedEntries();
    ASSERT_EQ(stored.size(), 3u) << "the banners stay";
    EXPECT_EQ(stored[0]["kPushBannarCmdDetail"].asArray().size(), 2u);
    // Just the first match, picture 1, was taken out of banner "a"; pictures 2 and 3 remain
    // stored.
    EXPECT_EQ(stored[0]["kPushBannarCmdDetail"].asArray()[0]["kPushBannarCmdSeqID"], pf::Value(2));
    // Banner "b" lost its one picture and stays in the store with an empty list.
    EXPECT_EQ(stored[1]["kPushBannarCmdDetail"].asArray().size(), 0u);
    // Picture 2 is still stored but its file is gone, so it is not offered.
    EXPECT_EQ(offered(0), (std::vector<int>{3, 5}));
}

}  // namespace
