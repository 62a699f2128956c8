// The template cloud manager's merges, catalogue file, favourites and picture names, driven
// through its handlers without a server.
#include "Classes/Kernel/Tools/NvSmsCloudManager.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "tests/Classes/Kernel/Tools/SmsCloudFixture.h"

namespace {

using namespace smscloudtest;

// Wraps the categories in the two keys the category handler requires, as finished model objects in
// the given order, since the merge takes its order from the reply.
pf::Dict classesReply(int vertime, std::vector<std::shared_ptr<NvSmsCloudClassModel>> classes) {
    pf::Array list;
    for (auto& c : classes) list.emplace_back(c);
    return {{NvCloudMessageUtil::kCategoryVertime, vertime}, {NvCloudMessageUtil::kCategoryClasses, std::move(list)}};
}

// What one category should look like after a merge. vertime is the version of the templates held,
// which can lag behind the version a reply announced.
struct Expected {
    int id;
    std::vector<int> smsIds;
    int vertime;
    double lastRequestTime;
};

class SmsCloudManagerTest : public SmsCloudTest {
protected:
    // These helpers dereference optional paths without a check, so they may be used only while the
    // account's paths can be resolved.
    static std::string dataFile() { return *NvFileManager::fileForSmsCloudData(); }
    static std::string favorFile() { return *NvFileManager::fileForSmsCloudFavor(); }
    static std::string usrInfo() { return *NvFileManager::usrInfoPath(); }
    // Compares position by position, so the order of categories is checked too. The size is
    // asserted first because the loop indexes classes by the length of expected.
    void expectClasses(const std::vector<Expected>& expected) {
        const auto& classes = catalogue()->smsCloudClasses;
        ASSERT_EQ(classes.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].id);
            EXPECT_EQ(classes[i]->classid, expected[i].id);
            EXPECT_EQ(idsOf(classes[i]->smsContentModels), expected[i].smsIds);
            EXPECT_EQ(classes[i]->vertime, expected[i].vertime);
            EXPECT_EQ(classes[i]->lastRequestTime, expected[i].lastRequestTime);
        }
    }
    // Makes the account's info folder unable to take files for the span of `body`.
    static void withUnwritableFolder(const std::function<void()>& body) {
        // A one-byte file takes the folder's place, so no path below it can be created. The file
        // has to be removed before the folder moves back, because the move refuses an existing
        // target. A failed ASSERT inside body leaves only that lambda, so the restore still runs.
        ASSERT_TRUE(pf::Files::moveUnlessTargetExists(usrInfo(), usrInfo() + ".away"));
        ASSERT_TRUE(pf::Files::writeAtomically(usrInfo(), pf::Data{1}));
        body();
        ASSERT_TRUE(pf::Files::remove(usrInfo()));
        ASSERT_TRUE(pf::Files::moveUnlessTargetExists(usrInfo() + ".away", usrInfo()));
    }
};

TEST_F(SmsCloudManagerTest, CategoryMergeRules) {
    // An offset of 100 keeps this time distinct from both 0, the reset value, and the current time
    // that the handler stamps on the catalogue.
    const double earlier = pf::Clock::wallTime() - 100;
    cache(5, {category(1, 10, {1, 2}, earlier), category(2, 3, {5}, earlier), category(3, 1, {7}, earlier)});

    // The same catalogue version changes, saves and posts nothing.
    EXPECT_TRUE(manager().handleSmsCloudClassWithResponseInfo(classesReply(5, {category(9, 1)})));
    // Category 9 was in the reply yet is not taken in: with version 5 on both sides, the handler
    // returns true without looking further.
    EXPECT_EQ(classIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(pf::Files::exists(dataFile()));
    EXPECT_TRUE(heard->notes.empty());

    // Nothing, or a reply missing a key, is dropped.
    EXPECT_FALSE(manager().handleSmsCloudClassWithResponseInfo(std::nullopt));
    // This reply carries version 6 but no categories. Had its version been stored, the complete
    // reply of version 6 below would count as already known and be ignored.
    EXPECT_FALSE(manager().handleSmsCloudClassWithResponseInfo(pf::Dict{{NvCloudMessageUtil::kCategoryVertime, 6}}));
    EXPECT_EQ(classIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(heard->notes.empty());

    // A new version: known categories keep their templates and version; one whose templates
    // changed on the server loses its request time; a new one starts at 0; one no longer sent
    // goes with its templates. The reply's order holds.
    auto fresh = category(4, 8);
    // A value the merge must discard: category 4 arrives with version 8 and time 99 but has no
    // templates here yet, so both have to become 0.
    fresh->lastRequestTime = 99;
    EXPECT_TRUE(manager().handleSmsCloudClassWithResponseInfo(
        classesReply(6, {category(2, 4), fresh, category(1, 10)})));
    // Category 2 held version 3 and the reply says 4, so it keeps {5} and 3 but its time drops to
    // 0. Category 1 has 10 on both sides and keeps its time. Category 3 was not sent and is gone.
    expectClasses({{2, {5}, 3, 0}, {4, {}, 0, 0}, {1, {1, 2}, 10, earlier}});
    EXPECT_EQ(catalogue()->vertime, 6);
    // Exact equality needs the clock to stand still between the handler's stamp and this read.
    EXPECT_EQ(catalogue()->lastRequestTime, pf::Clock::wallTime());
    EXPECT_EQ(heard->count(NvSmsCloudManager::kHasChangedNotification), 1);
    EXPECT_EQ(heard->notes.size(), 1u);

    // Saved: a fresh start finds it.
    manager().releaseMemory();
    // With the memory released, these values can only come from the file the merge wrote.
    expectClasses({{2, {5}, 3, 0}, {4, {}, 0, 0}, {1, {1, 2}, 10, earlier}});
    EXPECT_EQ(catalogue()->vertime, 6);
}

TEST_F(SmsCloudManagerTest, AMissingOrUnreadableCatalogueIsAnEmptyOneOfVersionZero) {
    EXPECT_FALSE(manager().loadSmsCloudClassFromFile());
    EXPECT_EQ(catalogue()->vertime, 0);
    EXPECT_TRUE(catalogue()->smsCloudClasses.empty());

    // Begins like a binary property list and then breaks off, so a check of the opening bytes
    // alone would not reject it.
    ASSERT_TRUE(pf::Files::writeAtomically(dataFile(), pf::Data{'b', 'p', 'l', 'i', 's', 't', 0, 0, 9}));
    manager().releaseMemory();
    EXPECT_FALSE(manager().loadSmsCloudClassFromFile());
    EXPECT_EQ(catalogue()->vertime, 0);
    EXPECT_TRUE(catalogue()->smsCloudClasses.empty());

    // Deleting answers whether there was a file; the catalogue in memory stays.
    cache(3, {category(1, 1)});
    EXPECT_TRUE(manager().saveSmsCloudClassFromFile());
    EXPECT_TRUE(manager().deleteSmsCloudClassFileData());
    EXPECT_FALSE(manager().deleteSmsCloudClassFileData());
    EXPECT_EQ(classIds(), (std::vector<int>{1}));
    // Compares pointers: the lookup hands out the catalogue's own object, so a change made through
    // it changes the catalogue.
    EXPECT_EQ(manager().classModelWithClassID(1), catalogue()->smsCloudClasses[0]);
    EXPECT_FALSE(manager().classModelWithClassID(2));
}

TEST_F(SmsCloudManagerTest, TemplateRepliesForNothingOrAGoneCategoryFail) {
    cache(1, {category(1, 1, {1})});
    EXPECT_FALSE(manager().handleSmsCloudSmsWithResponseInfo(std::nullopt));
    // The id is known here, but the template list is missing. The next reply is complete and fails
    // only because category 2 is not cached.
    EXPECT_FALSE(manager().handleSmsCloudSmsWithResponseInfo(
        pf::Dict{{NvCloudMessageUtil::kSmsClassID, 1}, {NvCloudMessageUtil::kSmsVertime, 2}}));
    EXPECT_FALSE(manager().handleSmsCloudSmsWithResponseInfo(pf::Dict{
        {NvCloudMessageUtil::kSmsClassID, 2}, {NvCloudMessageUtil::kSmsVertime, 2}, {NvCloudMessageUtil::kSmsInfoes, pf::Array{}}}));
    // Unlike a bad category reply, which is dropped silently, each of these three posts a failure.
    EXPECT_EQ(heard->count(NvSmsCloudManager::kRequestFailedNotification), 3);
    EXPECT_EQ(heard->notes.size(), 3u);
    // The version is still 1, not the 2 the refused replies carried.
    expectClasses({{1, {1}, 1, 0}});
    // An unknown category is not asked for and nothing is posted.
    manager().requestSmsCloudSmsContentUpdateCheckWithClassIDWithMode(42, true);
    EXPECT_EQ(heard->notes.size(), 3u);
}

TEST_F(SmsCloudManagerTest, FavouritesAreKeptOnceAndSurviveAReleaseAndAFailedWrite) {
    cache(1, {category(1, 1, {1, 2}), category(2, 1, {2, 3})});
    EXPECT_FALSE(pf::Files::exists(favorFile()));
    EXPECT_TRUE(manager().loadAllFavors()->iFavorSMSes.empty()) << "no file, no favourites";

    // The arguments are template id, then category id. Both must match something cached, because
    // the favourite is made from the cached template.
    manager().addFavorInClass(2, 2);
    manager().addFavorInClass(2, 1);  // the same template id in another category
    manager().addFavorInClass(2, 2);
    manager().addFavorInClass(9, 1);  // not cached
    manager().addFavorInClass(1, 7);  // no such category
    manager().addFavorInClass(1, 2);  // not in that category
    EXPECT_EQ(idsOf(manager().iFavorModel()->iFavorSMSes), (std::vector<int>{2}));
    // The first add wins: template 2 came in through category 2, and the later add from category 1
    // did not replace its category name.
    EXPECT_EQ(manager().getFavorModelBySmsID(2)->className, "c2");
    EXPECT_TRUE(manager().isFavorExits(2));
    EXPECT_FALSE(manager().isFavorExits(1));

    manager().addFavorInClass(1, 1);
    manager().releaseMemory();
    // Adding a favourite writes the file straight away, so the list comes back after the release
    // in the order of adding.
    EXPECT_EQ(idsOf(manager().iFavorModel()->iFavorSMSes), (std::vector<int>{2, 1}));
    EXPECT_EQ(manager().getFavorModelBySmsID(1)->className, "c1");
    EXPECT_EQ(classIds(), (std::vector<int>{})) << "the catalogue was never saved";

    // A write that fails leaves the file as it was.
    cache(1, {category(1, 1, {1, 2, 3})});
    withUnwritableFolder([&] {
        manager().addFavorInClass(3, 1);
        // Memory and file now differ: 3 is in the list although its write failed, and the release
        // below brings back the stored {2, 1}.
        EXPECT_EQ(idsOf(manager().iFavorModel()->iFavorSMSes), (std::vector<int>{2, 1, 3}));
        EXPECT_FALSE(manager().saveSmsCloudClassFromFile());
    });
    manager().releaseMemory();
    EXPECT_EQ(idsOf(manager().iFavorModel()->iFavorSMSes), (std::vector<int>{2, 1}));
}

TEST_F(SmsCloudManagerTest, RemovingTakesEveryMatchAndWritesOnlyOnAChange) {
    auto stored = std::make_shared<NvSmsCloudFavorModel>();
    // Written straight to the file because adding through the manager refuses a second 3. Removing
    // {3, 8} must take both copies and pass over the unknown 8.
    stored->iFavorSMSes = {sms(3), sms(4), sms(3), sms(5)};
    ASSERT_TRUE(stored->writeToFile());

    manager().removeFavors({3, 8});
    EXPECT_EQ(idsOf(manager().iFavorModel()->iFavorSMSes), (std::vector<int>{4, 5}));
    manager().releaseMemory();
    EXPECT_EQ(idsOf(manager().iFavorModel()->iFavorSMSes), (std::vector<int>{4, 5}));

    // Deleting the file while the list stays in memory turns its existence into a signal: if it is
    // back after the next call, something was written.
    ASSERT_TRUE(pf::Files::remove(favorFile()));
    manager().removeFavors({8});
    EXPECT_FALSE(pf::Files::exists(favorFile())) << "nothing removed, nothing written";
    manager().removeFavors({4, 5});
    manager().removeFavors({4});
    manager().releaseMemory();
    EXPECT_TRUE(manager().iFavorModel()->iFavorSMSes.empty());
}

TEST_F(SmsCloudManagerTest, PictureKeysAndFileNames) {
    // MD5 of "abc", upper case.
    const std::string abc = "900150983CD24FB0D6963F7D28E17F72";
    struct Case {
        std::string url;
        std::optional<std::string> key;
    } cases[] = {{"abc", abc}, {"abc/", abc}, {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(NvSmsCloudManager::keyForURL(c.url), c.key) << c.url;
    // Only the last slash is cut before hashing, so "abc//" is hashed as "abc/".
    EXPECT_NE(NvSmsCloudManager::keyForURL("abc//"), abc) << "one slash only";

    // The category id goes last, after an underscore, which is where classIdFromFileName() looks
    // for it.
    EXPECT_EQ(NvSmsCloudManager::classImgFileNameImgUrl(12, "abc/"), "cloud_class_img_" + abc + "_12");
    EXPECT_EQ(NvSmsCloudManager::classImgFullPathImgUrl(12, "abc"),
              *NvFileManager::docPath() + "/could_class_imgs/cloud_class_img_" + abc + "_12");
    // Asked after the full path was built, since building it is expected to leave the folder in
    // place. The folder and file names are part of what is on disk, so changing either would lose
    // sight of pictures already stored.
    EXPECT_TRUE(pf::Files::isDirectory(*NvFileManager::docPath() + "/could_class_imgs"));
    EXPECT_EQ(NvSmsCloudManager::classImgFullPathImgUrl(12, ""), std::nullopt);

    // The number after the last underscore is read: "-3" keeps its sign, "b7" and a name without
    // an underscore give 0, and 99999999999 stops at the largest 32-bit int instead of wrapping. A
    // result of 0 therefore does not prove that the name held an id.
    struct Name {
        const char* name;
        int id;
    } names[] = {{"cloud_class_img_ABC_12", 12}, {"cloud_class_img_ABC_-3", -3}, {"x", 0}, {"a_b7", 0},
                 {"a_99999999999", 2147483647}};
    for (const auto& n : names) EXPECT_EQ(NvSmsCloudManager::classIdFromFileName(n.name), n.id) << n.name;
}

}  // namespace
