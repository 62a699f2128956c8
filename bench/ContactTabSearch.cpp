// The contacts tab over 10,000 contacts: one keystroke of a keypad and of a letter query
// through the screen's search (the model's match and the screen's result handling), the
// delayed number search that follows a keypad query, and the rebuild of the lists on
// "Notification_UpdateContactList". One frame (16 ms) is the goal of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/UI/Contacts/NvContactController.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/testing/UITesting.h"
#include "bench/TempHome.h"
#include "tests/support/AddressBookFixture.h"

namespace {

constexpr int kPeople = 10000;
namespace t = pf::ui::testing;

// Common family and given names, and a tenth of Latin names, each with one mobile number.
void fillStore() {
    const std::vector<std::string> families = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "周", "吴",
                                               "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高"};
    const std::vector<std::string> given = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋",
                                            "勇", "艳", "杰", "娟", "涛", "明", "超", "秀", "霞", "平"};
    const std::vector<std::string> latin = {"Anna", "Brian", "Chloe", "David", "Emma", "Frank", "Grace", "Henry"};
    testsupport::AddressBookFixture fixture;
    for (int i = 0; i < kPeople; ++i) {
        testsupport::PersonFields fields;
        if (i % 10 == 9) {
            fields.firstName = latin[size_t(i) % latin.size()];
            fields.lastName = "Lee" + std::to_string(i);
        } else {
            fields.lastName = families[size_t(i) % families.size()];
            fields.firstName = given[size_t(i / 20) % given.size()] + given[size_t(i / 400) % given.size()];
        }
        fields.phones.emplace_back("_$!<Mobile>!$_", std::to_string(13000000000LL + i * 7919LL % 1000000000LL));
        fixture.addPerson(fields);
    }
    if (!fixture.save()) std::abort();
}

struct Screen {
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<NvContactController> tab;
};

Screen& screen() {
    static Screen s = [] {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench");
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        fillStore();
        pf::RunLoop::main();
        pf::Clock::useManual();
        VellABAddressBook::startup();
        gVellABAddressBook->searchIndex();  // as the model makes it a moment after the load
        // The model outlives the singletons it reports through unless it goes first.
        std::atexit([] { VellABAddressBook::cleanup(); });
        Screen made;
        made.window = t::makeScreen();
        made.tab = std::make_shared<NvContactController>();
        made.window->setRootViewController(NvNavigationController::withRootViewController(made.tab));
        t::runUntilIdle();
        if (made.tab->memberTable()->allRecordsCount() != kPeople) std::abort();
        t::tap(*made.tab->searchBar()->textField());
        return made;
    }();
    return s;
}

// Types the query key by key; each iteration's time is its slowest keystroke, the one that
// has to fit in a frame.
void typeEachPrefix(benchmark::State& state, const std::string& query) {
    auto& tab = *screen().tab;
    size_t found = 0;
    for (auto _ : state) {
        double slowest = 0;
        for (size_t n = 1; n <= query.size(); ++n) {
            auto start = std::chrono::steady_clock::now();
            tab.searchBar()->setText(query.substr(0, n));
            found += tab.searchRstArray().size();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.SetIterationTime(slowest);
        tab.searchBar()->setText("");
    }
    benchmark::DoNotOptimize(found);
}

// "zhang" on the keypad: 9, 94, 942, 9426, 94264 (names at once).
void KeypadKeystroke(benchmark::State& state) { typeEachPrefix(state, "94264"); }
// "zhang" in letters.
void LetterKeystroke(benchmark::State& state) { typeEachPrefix(state, "zhang"); }

// The number search of the records the names did not match, one second after a keypad
// query: the set subtraction and the phone match, timed alone.
void KeypadNumbersFollowUp(benchmark::State& state) {
    auto& tab = *screen().tab;
    size_t found = 0;
    for (auto _ : state) {
        tab.searchBar()->setText("");
        tab.searchBar()->setText("94");
        auto names = tab.searchRstArray().size();
        auto start = std::chrono::steady_clock::now();
        pf::RunLoop::main().advance(1.0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        found += tab.searchRstArray().size() - names;
    }
    if (found == 0) state.SkipWithError("the number search added nothing");
    benchmark::DoNotOptimize(found);
}

void RebuildOnContactListUpdate(benchmark::State& state) {
    auto& tab = *screen().tab;
    for (auto _ : state) {
        pf::NotificationCenter::defaultCenter().postNotification("Notification_UpdateContactList");
        benchmark::DoNotOptimize(tab.memberTable()->allRecordsCount());
    }
}

}  // namespace

BENCHMARK(KeypadKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LetterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(KeypadNumbersFollowUp)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RebuildOnContactListUpdate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
