// The matcher as a contact search calls it: for each of a few thousand typical names, the
// first-key summary decides whether the name is tried, and the rank form runs on those it lets
// through. Reports time_per_name over all names (the summary included) and tried, the share of
// names the summary let through.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Platform/Core/Text.h"

namespace {

constexpr int kNames = 4000;

const char* const kFamily[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "朱", "马", "胡", "郭",
                               "林", "何", "高", "郑", "章", "曾", "长", "单", "罗", "梁", "宋", "谢", "唐", "韩", "冯", "邓"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明",
                              "超", "秀", "霞", "平", "刚", "桂", "华", "展", "志", "建", "文", "辉", "玲", "晶", "鹏", "宇",
                              "婷", "浩", "凯", "欣", "佳", "振", "中", "正"};
const char* const kLatinFirst[] = {"John", "Mary", "Zoe", "Peter", "Anna", "Zack", "Lucy", "Mark", "Emma", "Zhang",
                                   "David", "Sarah", "James", "Linda", "Kevin", "Grace", "Eric", "Helen", "Tony", "Alice"};
const char* const kLatinLast[] = {"Smith", "Brown", "Zhao", "Wilson", "Taylor", "Zimmer", "Clark", "Hall", "Miller",
                                  "Davis", "Garcia", "Moore", "Jackson", "White", "Harris", "Martin", "Young", "King",
                                  "Wright", "Lopez", "Hill", "Scott", "Green", "Adams", "Baker", "Nelson", "Carter",
                                  "Zeller", "Mitchell", "Roberts"};

struct Random {
    uint64_t state = 88172645463325252ULL;
    uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    template <size_t N>
    const char* pick(const char* const (&list)[N]) { return list[next() % N]; }
};

struct Name {
    std::u16string units;
    PinyinFirstUnits first;
};

// As the contact list holds them: family name, a blank, the given names; two in three Chinese,
// the rest Latin, one in ten of those with a Chinese family name behind.
const std::vector<Name>& names() {
    static const std::vector<Name> list = [] {
        std::vector<Name> out;
        Random random;
        for (int i = 0; i < kNames; ++i) {
            std::string first, last;
            if (i % 3 == 2) {
                first = random.pick(kLatinFirst);
                last = random.pick(kLatinLast);
                if (random.next() % 10 == 0) last += std::string(" ") + random.pick(kFamily);
            } else {
                last = random.pick(kFamily);
                first = random.pick(kGiven);
                if (random.next() % 3 != 0) first += random.pick(kGiven);
            }
            Name n;
            n.units = pf::Text::toUtf16(last + " " + first);
            n.first = PinyinFirstUnitsOf(n.units.data(), int(n.units.size()));
            out.push_back(std::move(n));
        }
        return out;
    }();
    return list;
}

void forRank(benchmark::State& state, bool keypad, const char16_t* query) {
    const std::vector<Name>& list = names();
    const std::u16string q(query);
    const auto find = keypad ? T9FindMatchForRank : PinyinFindMatchForRank;
    PinyinMatchRecord record;
    int64_t tried = 0, matched = 0;
    for (auto _ : state) {
        tried = matched = 0;
        for (const Name& n : list) {
            if (!PinyinMayMatch(n.first, q.data(), int(q.size()), keypad)) continue;
            ++tried;
            int start = 0, length = 0;
            matched += find(n.units.data(), int(n.units.size()), q.data(), int(q.size()), &start, &length, record);
            benchmark::DoNotOptimize(length);
        }
    }
    state.counters["time_per_name"] = benchmark::Counter(double(list.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["tried"] = double(tried) / double(list.size());
    state.counters["matched"] = double(matched) / double(list.size());
}

BENCHMARK_CAPTURE(forRank, z, false, u"z");
BENCHMARK_CAPTURE(forRank, zh, false, u"zh");
BENCHMARK_CAPTURE(forRank, zhang, false, u"zhang");
BENCHMARK_CAPTURE(forRank, 9, true, u"9");
BENCHMARK_CAPTURE(forRank, 94, true, u"94");
BENCHMARK_CAPTURE(forRank, 94264, true, u"94264");

}  // namespace

BENCHMARK_MAIN();
