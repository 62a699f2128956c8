// The message inbox over 1,000 conversations (900 peers with typical names, 100 named groups)
// in the real store, in one run:
//   - the store's own loadRecentMessage, the floor;
//   - the inbox's list build (the same read, then the unread counts per conversation);
//   - each keystroke of a four-letter search through the inbox's matcher (names looked up as
//     the inbox does), beside a plain loop of PinyinMatchRange over the same 1,000 names.
// Goals: the build within 3x the floor, each keystroke <= 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/UI/UIMessage/JKTesvarViewController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Text.h"
#include "bench/TempHome.h"
#include "bench/TypicalNames.h"

namespace {

using E = ZrMessageEntity;
constexpr int kPeers = 900;
constexpr int kGroups = 100;
constexpr const char* kUin = "424242";
// The pinyin of the family name 张 as it is typed, letter by letter.
constexpr const char* kQuery = "zhan";

struct Rig {
    std::shared_ptr<JKTesvarViewController> inbox;
    std::vector<std::u16string> names;
};

std::shared_ptr<E> message(const std::string& peer, int i) {
    auto m = std::make_shared<E>();
    m->mobile = peer;
    m->svrid = 0x1234000000000000 + i;
    m->flag = i % 2 ? E::kFlagReceived : E::kFlagSent;
    m->state = i % 7 == 0 ? 1 : 2;
    m->time = 1700000000.0 + i * 60;
    m->content = "周末一起去爬山吗？第" + std::to_string(i) + "条";
    return m;
}

Rig& rig() {
    static Rig r = [] {
        benchsupport::makeTempHome("brevix-bench-inbox");
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        pf::RunLoop::main();
        pf::Clock::useManual();
        ZrDataCenter::initData();
        auto& center = ZrDataCenter::GetInstance();
        center.setUin(std::string(kUin));
        center.setMobile(std::string("13800138000"));
        auto& contacts = ZrContactManager::GetInstance();
        auto& groups = ZrGroupManager::GetInstance();
        benchnames::Random random;
        Rig made;
        std::vector<std::shared_ptr<E>> peers;
        for (int i = 0; i < kPeers; ++i) {
            const std::string number = "139" + random.digits(8);
            const auto n = benchnames::typicalName(i, random);
            const std::string name = i % 3 == 2 ? n.first + " " + n.last : n.last + n.first;
            contacts.createNewDtoInDbWithNatureWithNickName(number, nullptr, 0, name);
            peers.push_back(message(number, i));
        }
        if (!center.insertMessages(peers)) std::abort();
        for (int g = 0; g < kGroups; ++g) {
            const std::string id = "g" + std::to_string(g);
            groups.InsetGroup(id);
            groups.ReqGroupModifyNameName(id, std::string(benchnames::kFamily[g % 32]) + "家的群" + std::to_string(g));
            auto m = message("139" + random.digits(8), kPeers + g);
            m->groupid = id;
            if (!center.insertMessage(m)) std::abort();
        }
        made.inbox = JKTesvarViewController::create();
        made.inbox->loadNewData();
        if (made.inbox->contentData().size() != size_t(kPeers + kGroups)) std::abort();
        for (const auto& e : made.inbox->contentData())
            made.names.push_back(pf::Text::toUtf16(e->groupid ? groups.GetGroupShowName(*e->groupid)
                                                              : contacts.GetContactNickName(e->mobile)));
        return made;
    }();
    return r;
}

void BM_StoreLoadRecent(benchmark::State& state) {
    rig();
    for (auto _ : state) benchmark::DoNotOptimize(ZrDataCenter::GetInstance().loadRecentMessage());
}

void BM_InboxBuild(benchmark::State& state) {
    auto& r = rig();
    for (auto _ : state) benchmark::DoNotOptimize(r.inbox->loadNewData());
}

// Keystroke n of the search: the first n letters of the query.
void BM_InboxSearchKeystroke(benchmark::State& state) {
    auto& r = rig();
    const std::string typed(kQuery, size_t(state.range(0)));
    size_t found = 0;
    for (auto _ : state) {
        auto hits = JKTesvarViewController::matchConversations(r.inbox->contentData(), typed, 1);
        found = hits.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(found);
}

void BM_PlainPinyinLoop(benchmark::State& state) {
    auto& r = rig();
    const std::u16string typed = pf::Text::toUtf16(std::string(kQuery, size_t(state.range(0))));
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& name : r.names) found += PinyinMatchRange(name.c_str(), typed.c_str()).length != 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = double(found);
}

BENCHMARK(BM_StoreLoadRecent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboxBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboxSearchKeystroke)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPinyinLoop)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
