// Loading the contacts model from the platform store until both refresh notifications are
// posted, next to the store's own plain load of the same people, phones and groups. ModelLoad
// times the plain load right after each model load, so x_plain holds on a loaded machine.
// Goal: x_plain <= 2 at 5,000 and at 50,000 contacts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "bench/FilledAddressBook.h"
#include "bench/SideBySide.h"
#include "bench/TempHome.h"

namespace {

// One home folder per size, filled once.
void prepareStore(int people) {
    static std::map<int, std::string> roots;
    auto it = roots.find(people);
    if (it == roots.end()) {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench-contacts");
        benchsupport::fillAddressBook(people);
        it = roots.emplace(people, pattern).first;
        std::atexit([] {
            for (const auto& [count, root] : roots) std::filesystem::remove_all(root);
        });
    }
    pf::HomeFolder::setRoot(it->second);
}

// The store's own load of what the model reads: names, phones and group members.
void plainLoad() {
    auto book = pf::ab::AddressBook::create();
    size_t bytes = 0;
    for (const auto& person : book->copyArrayOfAllPeople()) {
        bytes += person->copyString(pf::ab::Property::FirstName).size();
        bytes += person->copyString(pf::ab::Property::LastName).size();
        auto phones = person->copyValue(pf::ab::Property::Phone);
        if (const auto* multi = std::get_if<pf::ab::MultiValue>(&phones)) {
            for (int i = 0; i < multi->count(); ++i) bytes += multi->stringAt(i).size();
        }
    }
    for (const auto& group : book->copyArrayOfAllGroups()) bytes += group->copyArrayOfAllMembers().size();
    benchmark::DoNotOptimize(bytes);
}

void ModelLoad(benchmark::State& state) {
    prepareStore(int(state.range(0)));
    pf::RunLoop::main();
    auto observer = std::make_shared<pf::Object>();
    int posted = 0;
    pf::NotificationCenter::defaultCenter().addObserver(observer, "kModifyContacts", nullptr,
                                                        [&](const pf::Notification&) { ++posted; });
    benchsupport::SideBySide sides("plain");
    for (auto _ : state) {
        sides.step(state, [] { VellABAddressBook::startup(); }, plainLoad);
        if (posted == 0 || gVellABAddressBook->totalRecords() != state.range(0)) std::abort();
        VellABAddressBook::cleanup();
        posted = 0;
    }
    pf::NotificationCenter::defaultCenter().removeObserver(observer.get());
    sides.report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PlainStoreLoad(benchmark::State& state) {
    prepareStore(int(state.range(0)));
    for (auto _ : state) plainLoad();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(PlainStoreLoad)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(ModelLoad)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
