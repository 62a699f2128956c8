// The file of the received-message cache: a log of kept and dropped pushes, read back whatever
// a kill left of its last record, and the property-list form of earlier runs.
#include <gtest/gtest.h>

#include "Classes/Kernel/ImProtocol/ZrPushCacheFile.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Cache = ZrPushCacheFile;

std::string cachePath() { return testsupport::homePath() + "/usrInfo/messageCache.data"; }

std::vector<pf::Data> bytesOf(const Cache::Contents& c) {
    std::vector<pf::Data> out;
    for (const auto& e : c.entries) out.push_back(e.bytes);
    return out;
}

TEST(PushCacheFileTest, KeptPushesReadBackInOrderWithoutTheDroppedOnes) {
    const auto path = cachePath();
    Cache file;
    EXPECT_EQ(Cache::read(path).state, Cache::State::Missing);
    // The first append makes the folder and the file.
    ASSERT_TRUE(file.append(path, Cache::keepRecord({1, {1, 1}})));
    ASSERT_TRUE(file.append(path, Cache::keepRecord({2, {}})));
    ASSERT_TRUE(file.append(path, Cache::keepRecord({3, {3, 3, 3}})));
    ASSERT_TRUE(file.append(path, Cache::dropRecord({1, 2})));
    ASSERT_TRUE(file.append(path, Cache::keepRecord({4, {4}})));
    const auto read = Cache::read(path);
    EXPECT_EQ(read.state, Cache::State::Ok);
    EXPECT_EQ(bytesOf(read), (std::vector<pf::Data>{{3, 3, 3}, {4}}));
    EXPECT_EQ(read.entries[0].id, 3u);

    const Cache::Entry kept{9, {9}};
    ASSERT_TRUE(file.rewrite(path, {&kept}));
    EXPECT_EQ(bytesOf(Cache::read(path)), (std::vector<pf::Data>{{9}}));
    ASSERT_TRUE(file.rewrite(path, {}));
    EXPECT_FALSE(pf::Files::exists(path));
}

TEST(PushCacheFileTest, AKillAnywhereInTheLastRecordLeavesTheRecordsBeforeIt) {
    const auto path = cachePath();
    Cache file;
    ASSERT_TRUE(file.append(path, Cache::keepRecord({1, {1, 2, 3}})));
    const auto whole = *pf::Files::read(path);
    const pf::Data last = Cache::keepRecord({2, pf::Data(40, 7)});
    // Every prefix of the appended record: it is ignored, and the file is to be written anew.
    for (size_t cut = 1; cut < last.size(); ++cut) {
        SCOPED_TRACE(cut);
        pf::Data torn = whole;
        torn.insert(torn.end(), last.begin(), last.begin() + std::ptrdiff_t(cut));
        ASSERT_TRUE(pf::Files::writeAtomically(path, torn));
        const auto read = Cache::read(path);
        EXPECT_EQ(read.state, Cache::State::Stale);
        EXPECT_EQ(bytesOf(read), (std::vector<pf::Data>{{1, 2, 3}}));
    }
    // Its bytes garbled in place at the end: the same.
    pf::Data garbled = whole;
    garbled.insert(garbled.end(), last.begin(), last.end());
    garbled.back() ^= 0xFF;
    ASSERT_TRUE(pf::Files::writeAtomically(path, garbled));
    EXPECT_EQ(Cache::read(path).state, Cache::State::Stale);
    EXPECT_EQ(Cache::read(path).entries.size(), 1u);
}

TEST(PushCacheFileTest, KeptPushesReachStableStorageOnceAtTheEndOfTheirPass) {
    const auto path = cachePath();
    auto& loop = pf::RunLoop::main();
    int syncsSeenByALaterHook = -1;
    Cache file;
    // A burst taken in during one pass: one sync, at the pass's end, before later hooks run.
    loop.post([&] {
        for (uint64_t id = 1; id <= 20; ++id) {
            ASSERT_TRUE(file.append(path, Cache::keepRecord({id, {uint8_t(id)}})));
            file.syncAtEndOfPass();
        }
        EXPECT_EQ(file.syncs(), 0u);
        const int later = loop.addEndOfPassHook([&] { syncsSeenByALaterHook = int(file.syncs()); });
        loop.post([&loop, later] { loop.removeEndOfPassHook(later); });
    });
    loop.runOnce();
    EXPECT_EQ(file.syncs(), 1u);
    EXPECT_EQ(syncsSeenByALaterHook, 1);
    // Passes with nothing new, and let-go records, sync nothing.
    loop.runOnce();
    ASSERT_TRUE(file.append(path, Cache::dropRecord({1, 2})));
    loop.runOnce();
    EXPECT_EQ(file.syncs(), 1u);
    // A rewrite is synced as it replaces the file; a sync asked before it is not made again.
    ASSERT_TRUE(file.append(path, Cache::keepRecord({21, {}})));
    file.syncAtEndOfPass();
    ASSERT_TRUE(file.rewrite(path, {}));
    loop.runOnce();
    EXPECT_EQ(file.syncs(), 1u);
}

TEST(PushCacheFileTest, TheFormOfEarlierRunsReadsAndDamageIsSaid) {
    const auto path = cachePath();
    Cache file;
    pf::Files::createDirectories(testsupport::homePath() + "/usrInfo");
    // A property-list array of data objects; other elements are skipped.
    ASSERT_TRUE(pf::PropertyList::writeFile(path, pf::Array{pf::Value(pf::Data{5}), pf::Value("x"), pf::Value(pf::Data{6})},
                                            pf::PropertyList::Format::Binary));
    auto read = Cache::read(path);
    EXPECT_EQ(read.state, Cache::State::Stale);
    EXPECT_EQ(bytesOf(read), (std::vector<pf::Data>{{5}, {6}}));

    // Damaged: what reads before the damage is given.
    ASSERT_TRUE(file.rewrite(path, {}));
    ASSERT_TRUE(file.append(path, Cache::keepRecord({1, {1}})));
    ASSERT_TRUE(file.append(path, Cache::keepRecord({2, {2}})));
    ASSERT_TRUE(file.append(path, Cache::keepRecord({3, {3}})));
    auto bytes = *pf::Files::read(path);
    const size_t second = 8 + Cache::keepRecord({1, {1}}).size();
    bytes[second + 8 + 1] ^= 0x55;  // in the second record's id
    ASSERT_TRUE(pf::Files::writeAtomically(path, bytes));
    read = Cache::read(path);
    EXPECT_EQ(read.state, Cache::State::Damaged);
    EXPECT_EQ(bytesOf(read), (std::vector<pf::Data>{{1}}));

    // Cut while it was being made: no pushes, and nothing to keep.
    for (const pf::Data& torn : {pf::Data{}, pf::Data{'Z', 'r', 'P'}}) {
        ASSERT_TRUE(pf::Files::writeAtomically(path, torn));
        read = Cache::read(path);
        EXPECT_EQ(read.state, Cache::State::Stale);
        EXPECT_TRUE(read.entries.empty());
    }
    for (const pf::Data& junk : {pf::Data{0xFF, 0x01}, pf::Data(100, 'Z')}) {
        ASSERT_TRUE(pf::Files::writeAtomically(path, junk));
        read = Cache::read(path);
        EXPECT_EQ(read.state, Cache::State::Damaged);
        EXPECT_TRUE(read.entries.empty());
    }
}

}  // namespace
