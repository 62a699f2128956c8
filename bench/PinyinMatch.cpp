// The matcher as a contact search calls it: for each of a few thousand typical names, the
// first-key summary decides whether the name is tried, and the rank form runs on those it lets
// through. Reports time_per_name over all names (the summary included) and tried, the share of
// names the summary let through; the keyed rows run the keypad form over the keys a contact
// search's index keeps, and report key_bytes, what it keeps a name for them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/PinyinMatch.h"
#include "Classes/Kernel/Contacts/T9NameKeys.h"
#include "Platform/Core/Text.h"
#include "bench/TypicalNames.h"

namespace {

constexpr int kNames = 4000;

struct Name {
    std::u16string units;
    PinyinFirstUnits first;
    std::vector<uint32_t> keys;  // as a contact search's index keeps them
};

// As the contact list holds them: family name, a blank, the given names.
const std::vector<Name>& names() {
    static const std::vector<Name> list = [] {
        std::vector<Name> out;
        benchnames::Random random;
        for (int i = 0; i < kNames; ++i) {
            const benchnames::Name name = benchnames::typicalName(i, random);
            Name n;
            n.units = pf::Text::toUtf16(name.last + " " + name.first);
            n.first = PinyinFirstUnitsOf(n.units.data(), int(n.units.size()));
            T9NameKeysOf(n.units.data(), int(n.units.size()), n.keys);
            out.push_back(std::move(n));
        }
        return out;
    }();
    return list;
}

// keyed: the keypad rank form over the names' keys.
void forRank(benchmark::State& state, bool keypad, const char16_t* query, bool keyed = false) {
    const std::vector<Name>& list = names();
    const std::u16string q(query);
    const auto find = keypad ? T9FindMatchForRank : PinyinFindMatchForRank;
    const T9QueryKeys packed = T9QueryKeysOf(q.data(), int(q.size()));
    PinyinMatchRecord record;
    int64_t tried = 0, matched = 0;
    for (auto _ : state) {
        tried = matched = 0;
        for (const Name& n : list) {
            if (!PinyinMayMatch(n.first, q.data(), int(q.size()), keypad)) continue;
            ++tried;
            int start = 0, length = 0;
            const int size = int(n.units.size());
            matched += keyed ? T9FindMatchForRankKeyed(n.units.data(), size, n.keys.data(), q.data(), int(q.size()),
                                                       packed, &start, &length, record)
                             : find(n.units.data(), size, q.data(), int(q.size()), &start, &length, record);
            benchmark::DoNotOptimize(length);
        }
    }
    state.counters["time_per_name"] = benchmark::Counter(double(list.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["tried"] = double(tried) / double(list.size());
    if (keyed) {
        // What the index keeps a contact for these keys: the keys and their place.
        size_t bytes = 0;
        for (const Name& n : list) bytes += n.keys.size() * sizeof(uint32_t) + 2 * sizeof(uint32_t);
        state.counters["key_bytes"] = double(bytes) / double(list.size());
    }
    state.counters["matched"] = double(matched) / double(list.size());
}

BENCHMARK_CAPTURE(forRank, z, false, u"z");
BENCHMARK_CAPTURE(forRank, zh, false, u"zh");
BENCHMARK_CAPTURE(forRank, zhang, false, u"zhang");
BENCHMARK_CAPTURE(forRank, 9, true, u"9");
BENCHMARK_CAPTURE(forRank, 94, true, u"94");
BENCHMARK_CAPTURE(forRank, 942, true, u"942");
BENCHMARK_CAPTURE(forRank, 94264, true, u"94264");
BENCHMARK_CAPTURE(forRank, keyed_9, true, u"9", true);
BENCHMARK_CAPTURE(forRank, keyed_94, true, u"94", true);
BENCHMARK_CAPTURE(forRank, keyed_942, true, u"942", true);
BENCHMARK_CAPTURE(forRank, keyed_94264, true, u"94264", true);

}  // namespace

BENCHMARK_MAIN();
