// Number location as the screens ask it: 1,000,000 lookups through GetLocation (cache and
// yellow pages on), drawn from 10,000 distinct mobile, fixed-line and international numbers
// so that the cache of 20 mostly misses, on the bundle's generated database. The same run
// times a plain binary search over the same answers held in sorted in-memory arrays and
// reports x_plain = engine time / plain time; and libphonenumber's offline geocoder, which
// is what one would take off the shelf, giving each of the 10,000 numbers (as dialled in
// China) its Chinese description: x_geocoder = engine time / geocoder time per lookup. Its
// data differ from ours, so only the times compare. A cache hit is timed on its own.
#include <benchmark/benchmark.h>
#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Kernel/Dialup/BexilTelNumLocation.h"
#include "Platform/Core/Bundle.h"
#include "tests/support/NumLocationFixture.h"

namespace {

using testsupport::u16;

constexpr int kDistinct = 10000;
constexpr int kLookups = 1000000;

std::u16string text(const BexilDesC16& d) { return d.Length() ? std::u16string(d.Ptr(), size_t(d.Length())) : u""; }

struct Data {
    BexilTelNumLocation engine;
    std::vector<BexilStr16> numbers;
    std::vector<std::string> utf8;  // the same numbers, as the geocoder takes them
    std::vector<int> sequence;
    // The plain twin: sorted keys and their answers.
    std::vector<std::pair<int32_t, std::u16string>> mobiles, areas, countries;
};

Data& data() {
    static Data* d = [] {
        pf::Bundle::setResourcePath(testsupport::buildResources());
        auto* d = new Data;
        const int rc = d->engine.Init(u16(testsupport::bundleDatabase("nldb.sdb")),
                                      u16(testsupport::bundleDatabase("yd.sdb")), 3);
        if (rc != 0) std::abort();
        BexilStr16 location, prefix;
        std::vector<int32_t> mobileKeys;
        for (int32_t n = 1300000; n < 2000000; ++n) {
            if (d->engine.GetMobileNumLocation(n, location, prefix) == 0) {
                d->mobiles.emplace_back(n, text(location));
                mobileKeys.push_back(n);
            }
        }
        std::vector<int32_t> areaKeys;
        for (int32_t a = 10; a < 1000; ++a) {
            if (d->engine.GetAreaCodeLocation(a, location) == 0) {
                d->areas.emplace_back(a, text(location));
                areaKeys.push_back(a);
            }
        }
        std::vector<int32_t> countryKeys;
        for (int32_t c = 1; c < 10000; ++c) {
            if (d->engine.GetCountryCodeLocation(c, location) == 0 && c != 86) {
                d->countries.emplace_back(c, text(location));
                countryKeys.push_back(c);
            }
        }
        std::mt19937 rnd(42);
        auto pick = [&](const std::vector<int32_t>& v) { return v[rnd() % v.size()]; };
        auto digits = [&](int n) {
            std::string s;
            for (int i = 0; i < n; ++i) s += char('0' + rnd() % 10);
            return s;
        };
        for (int i = 0; i < kDistinct; ++i) {
            std::string n;
            switch (i % 4) {
            case 0: case 1: n = std::to_string(pick(mobileKeys)) + digits(4); break;
            case 2: n = "0" + std::to_string(pick(areaKeys)) + digits(8); break;
            default: n = "+" + std::to_string(pick(countryKeys)) + digits(9); break;
            }
            d->numbers.push_back(u16(n));
            d->utf8.push_back(n);
        }
        for (int i = 0; i < kLookups; ++i) d->sequence.push_back(int(rnd() % kDistinct));
        return d;
    }();
    return *d;
}

template <typename T>
const std::u16string* find(const std::vector<std::pair<int32_t, T>>& v, int32_t key) {
    auto it = std::lower_bound(v.begin(), v.end(), key, [](const auto& e, int32_t k) { return e.first < k; });
    return it != v.end() && it->first == key ? &it->second : nullptr;
}

int32_t value(const char16_t* p, size_t n) {
    int32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v * 10 + (p[i] - u'0');
    return v;
}

// The same answers by the shortest route: classify by the first character, then search.
bool plainLookup(const Data& d, const BexilStr16& number, std::u16string& out) {
    const char16_t* p = number.Ptr();
    const size_t n = size_t(number.Length());
    const std::u16string* hit = nullptr;
    if (p[0] == u'+') {
        for (size_t len = 4; len >= 1 && !hit; --len) hit = find(d.countries, value(p + 1, len));
    } else if (p[0] == u'0') {
        hit = find(d.areas, value(p, 4));
        if (!hit) hit = find(d.areas, value(p, 3));
    } else if (n >= 7) {
        hit = find(d.mobiles, value(p, 7));
    }
    if (hit) out = *hit;
    return hit != nullptr;
}

double plainSeconds(const Data& d) {
    std::u16string out;
    size_t found = 0;
    const auto t = std::chrono::steady_clock::now();
    for (int i : d.sequence) found += plainLookup(d, d.numbers[size_t(i)], out);
    benchmark::DoNotOptimize(found);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Seconds per lookup of the geocoder over the distinct numbers, after one pass that warms it.
double geocoderSeconds(const Data& d) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    static const i18n::phonenumbers::PhoneNumberOfflineGeocoder geocoder;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    const icu::Locale chinese("zh");
    size_t described = 0;
    const auto pass = [&] {
        for (const std::string& dialled : d.utf8) {
            PhoneNumber number;
            if (util.Parse(dialled, "CN", &number) != PhoneNumberUtil::NO_PARSING_ERROR) continue;
            described += !geocoder.GetDescriptionForNumber(number, chinese).empty();
        }
    };
    pass();
    const auto t = std::chrono::steady_clock::now();
    pass();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    benchmark::DoNotOptimize(described);
    return seconds / double(d.utf8.size());
}

void MillionLookups(benchmark::State& state) {
    Data& d = data();
    BexilStr16 country, location, prefix;
    size_t found = 0;
    double total = 0;
    for (auto _ : state) {
        const auto t = std::chrono::steady_clock::now();
        for (int i : d.sequence)
            found += d.engine.GetLocation(country, location, prefix, d.numbers[size_t(i)], true, true) == 0;
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    }
    benchmark::DoNotOptimize(found);
    const double plain = plainSeconds(d);
    const double geocoder = geocoderSeconds(d);
    const double perLookup = total / double(state.iterations()) / kLookups;
    state.counters["ns_per_lookup"] = perLookup * 1e9;
    state.counters["plain_ns"] = plain / kLookups * 1e9;
    state.counters["x_plain"] = total / double(state.iterations()) / plain;
    state.counters["geocoder_ns"] = geocoder * 1e9;
    state.counters["x_geocoder"] = perLookup / geocoder;
}

void CacheHit(benchmark::State& state) {
    Data& d = data();
    BexilStr16 country, location, prefix;
    const BexilStr16& number = d.numbers[0];
    d.engine.GetLocation(country, location, prefix, number, true, true);
    for (auto _ : state) benchmark::DoNotOptimize(d.engine.GetLocation(country, location, prefix, number, true, true));
}

}  // namespace

BENCHMARK(MillionLookups)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CacheHit)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
