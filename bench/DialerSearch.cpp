// The dialer's keypad search per keystroke, through the screen: "7", "72", "726" and "7264"
// over 5,000 and 50,000 contacts with three phones each and mixed Chinese and Latin names.
// Each row times one keystroke (the name phase, the spreading of name matches over their
// phones and the 50-row reload) and, in the same run, the model's own name search for that
// query (model_ms), the screen's share being the difference; rows/results show that the
// spreading stays linear in the results. The phone phase a second later is timed alone.
// One frame (16 ms) is the goal of a keystroke. CommonNumbersByPhone times the search of the
// user's own numbers by phone with every row matched and heated: one read of the heat table
// per search, whatever the rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/AddressBook/Property.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/testing/UITesting.h"
#include "bench/TypicalNames.h"
#include "bench/TempHome.h"
#include "tests/support/AddressBookFixture.h"

namespace {

namespace t = pf::ui::testing;
using benchnames::Random;
const char* const kQuery = "7264";

// One home folder per size, filled once; the model and the screen are made over the size asked last.
DialupViewController_new& dialerOver(int people) {
    static std::map<int, std::string> roots;
    static int current = 0;
    static std::shared_ptr<pf::ui::Window> window;
    static std::shared_ptr<DialupViewController_new> dialer;
    if (current == people) return *dialer;
    if (current != 0) {
        window.reset();
        dialer.reset();
        VellABAddressBook::cleanup();
    }
    auto it = roots.find(people);
    if (it == roots.end()) {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench-dialer");
        testsupport::AddressBookFixture fixture;
        Random random;
        for (int i = 0; i < people; ++i) {
            testsupport::PersonFields fields;
            const benchnames::Name name = benchnames::typicalName(i, random);
            fields.firstName = name.first;
            fields.lastName = name.last;
            for (int p = 0; p < 3; ++p)
                fields.phones.emplace_back(p == 0 ? pf::ab::labels::Mobile : pf::ab::labels::Home, "13" + random.digits(9));
            fixture.addPerson(fields);
        }
        if (!fixture.save()) std::abort();
        it = roots.emplace(people, pattern).first;
    }
    pf::HomeFolder::setRoot(it->second);
    pf::RunLoop::main();
    pf::Clock::useManual();
    VellABAddressBook::startup();
    gVellABAddressBook->searchIndex();  // as the model makes it a moment after the load
    window = t::makeScreen();
    dialer = std::make_shared<DialupViewController_new>();
    window->setRootViewController(NvNavigationController::withRootViewController(dialer));
    t::runUntilIdle();
    // Registered once the window and the model's singletons exist, so it runs before they go.
    static const bool cleanupRegistered = std::atexit([] {
        window.reset();
        dialer.reset();
        VellABAddressBook::cleanup();
        for (const auto& [count, root] : roots) std::filesystem::remove_all(root);
    }) == 0;
    (void)cleanupRegistered;
    current = people;
    return *dialer;
}

void key(DialupViewController_new& dialer, char digit) {
    dialer.didCharButtonClick(pf::Value(dialer.keyBoard()->keyWithTag(digit - '0')));
}

void clear(DialupViewController_new& dialer) {
    dialer.clearDailTextData();
    dialer.refleshSearchData();
}

void Keystroke(benchmark::State& state) {
    auto& dialer = dialerOver(int(state.range(0)));
    const size_t length = size_t(state.range(1));
    const std::string query(kQuery, length);
    double model = 0;
    size_t results = 0, rows = 0;
    for (auto _ : state) {
        clear(dialer);
        for (size_t n = 0; n + 1 < length; ++n) key(dialer, query[n]);
        const auto start = std::chrono::steady_clock::now();
        key(dialer, query.back());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rows = dialer.resultCount();
        const auto modelStart = std::chrono::steady_clock::now();
        auto found = gVellABAddressBook->filteredExpressRecordsWithStringMatchType(query, 5);
        model += std::chrono::duration<double>(std::chrono::steady_clock::now() - modelStart).count();
        results = found ? found->size() : 0;
    }
    state.counters["model_ms"] = benchmark::Counter(model * 1000 / double(state.iterations()));
    state.counters["results"] = double(results);
    state.counters["rows"] = double(rows);
}

void PhonePhase(benchmark::State& state) {
    auto& dialer = dialerOver(int(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        clear(dialer);
        for (char c : std::string(kQuery)) key(dialer, c);
        const auto start = std::chrono::steady_clock::now();
        pf::RunLoop::main().advance(1.0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rows = dialer.resultCount();
    }
    state.counters["rows"] = double(rows);
}

// A store of its own folder holding that many numbers of the user, each dialled once.
NvCommonlyUsedPhoneManager& commonNumbers(int count) {
    static std::map<int, std::pair<std::string, std::shared_ptr<NvCommonlyUsedPhoneManager>>> stores;
    auto& [root, store] = stores[count];
    if (!store) {
        root = (std::filesystem::temp_directory_path() / "brevix-bench-common-XXXXXX").string();
        if (!::mkdtemp(root.data())) std::abort();
        static const bool cleanupRegistered = std::atexit([] {
            for (auto& [n, entry] : stores) {
                entry.second.reset();
                std::filesystem::remove_all(entry.first);
            }
        }) == 0;
        (void)cleanupRegistered;
        pf::HomeFolder::setRoot(root);
        pf::HomeFolder::prepare();
        store = std::make_shared<NvCommonlyUsedPhoneManager>();
        Random random;
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_shared<NvCommonlyUsedPhoneEntity>();
            entry->setName("n" + std::to_string(i));
            entry->setTelNum("13" + random.digits(9));
            store->addCommonlyUsedPhoneRecord(entry);
            store->adjustDailTelnumHeat(entry->phoneNumber());
        }
        store->refreshUserDefinedComUsedPhoneArray();
    }
    return *store;
}

void CommonNumbersByPhone(benchmark::State& state) {
    auto& store = commonNumbers(int(state.range(0)));
    size_t results = 0;
    for (auto _ : state) {
        auto found = store.filteredCommonlyUsedPhoneRecordsWithStringExcludeMatchType("13", nullptr, 4);
        results = found ? found->size() : 0;
    }
    state.counters["results"] = double(results);
}

}  // namespace

BENCHMARK(Keystroke)
    ->ArgNames({"contacts", "keys"})
    ->ArgsProduct({{5000, 50000}, {1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.2);
BENCHMARK(PhonePhase)->ArgNames({"contacts"})->Arg(5000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CommonNumbersByPhone)->ArgNames({"numbers"})->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
