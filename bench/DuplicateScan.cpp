// Finding duplicate contacts among 5,000 and 50,000 contacts of the platform store (1-3 phones
// each; one in ten shares a number with another in a separator or prefix variant, one in twenty
// a name, and one number is shared by 200), from a fresh handle to the finished groups. Each row
// also times a plain grouping in the same run: a fresh handle reads every person's phones,
// normalises them and groups contact ids by number in one hash table; x_plain = scan / plain.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Classes/UI/Contacts/NvDuplicatedContactsFinder.h"
#include "Platform/AddressBook/AddressBook.h"
#include "bench/TypicalNames.h"

namespace {

using namespace pf::ab;

constexpr const char* kShared = "13999999999";
constexpr int kSharedGroup = 200;

std::string variant(const std::string& number, int i) {
    switch (i % 3) {
        case 0: return "+86 " + number.substr(0, 3) + "-" + number.substr(3, 4) + "-" + number.substr(7);
        case 1: return "0086" + number;
        default: return "17951 " + number;
    }
}

// One store per size, filled once and removed at exit.
std::string storeWith(int people) {
    static std::map<int, std::string> stores;
    auto it = stores.find(people);
    if (it != stores.end()) return it->second;
    std::string root = (std::filesystem::temp_directory_path() / "brevix-bench-dup-XXXXXX").string();
    if (!::mkdtemp(root.data())) std::abort();
    static const bool cleanup = std::atexit([] {
        for (const auto& [n, path] : stores) std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    }) == 0;
    (void)cleanup;
    const std::string path = root + "/AddressBook.sqlitedb";
    auto book = AddressBook::createWithPath(path);
    benchnames::Random random;
    std::vector<std::pair<std::string, std::string>> names;
    std::vector<std::string> firstNumbers;
    for (int i = 0; i < people; ++i) {
        auto person = Person::create();
        auto name = benchnames::typicalName(i, random);
        std::string first = name.first + std::to_string(i);
        std::string last = name.last;
        if (i % 20 == 1) std::tie(last, first) = names[size_t(i - 1)];
        names.emplace_back(last, first);
        person->setValue(Property::FirstName, first);
        person->setValue(Property::LastName, last);
        MultiValue phones(PropertyType::MultiString);
        std::string number = "13" + random.digits(9);
        if (i % 10 == 2) number = variant(firstNumbers[size_t(i - 2)], i);
        firstNumbers.push_back(number);
        phones.addValue(number, labels::Mobile);
        for (int p = 1; p < 1 + i % 3; ++p) phones.addValue("15" + random.digits(9), labels::Home);
        if (i < kSharedGroup) phones.addValue(kShared, labels::Work);
        person->setValue(Property::Phone, phones);
        book->addRecord(person);
    }
    if (!book->save()) std::abort();
    stores.emplace(people, path);
    return path;
}

size_t plainGrouping(const std::string& path) {
    auto book = AddressBook::createWithPath(path);
    std::unordered_map<std::string, std::vector<int32_t>> byNumber;
    for (const auto& person : book->copyArrayOfAllPeople()) {
        auto value = person->copyValue(Property::Phone);
        const auto* phones = std::get_if<MultiValue>(&value);
        if (!phones) continue;
        for (int i = 0; i < phones->count(); ++i)
            byNumber[NvDuplicatedContactsFinder::convertToFormalPhoneNum(phones->stringAt(i))].push_back(
                person->recordID());
    }
    size_t groups = 0;
    for (const auto& [number, ids] : byNumber) groups += ids.size() > 1;
    return groups;
}

void DuplicateScan(benchmark::State& state) {
    const int people = int(state.range(0));
    const std::string path = storeWith(people);
    double scan = 0, plain = 0;
    size_t groups = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto book = AddressBook::createWithPath(path);
        auto found = NvDuplicatedContactsFinder::calcDuplicatedContacts(*book);
        groups = found.size();
        benchmark::DoNotOptimize(found);
        auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(plainGrouping(path));
        auto end = std::chrono::steady_clock::now();
        scan += std::chrono::duration<double>(middle - start).count();
        plain += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double n = double(state.iterations());
    state.counters["scan_ms"] = scan / n * 1e3;
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters["x_plain"] = scan / plain;
    state.counters["groups"] = double(groups);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxrss_mb"] = double(usage.ru_maxrss) / 1024;
}

BENCHMARK(DuplicateScan)->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
