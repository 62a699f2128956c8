// The dialer's call log over 50,000 contacts with 1,000 own records (750 placed calls and 250
// free calls) and 250 records of the system history, 500 distinct numbers in all, names and
// yellow pages resolved: the rebuild of the rows (own log, then with the system history), the
// keystrokes "1", "12" and back ("1", "") through the screen, and the check that skips the
// reload when nothing changed (reloads/iter), each beside a plain sort of the same records
// (plain_sort_ms). A page of 100 entries decoded and grouped is timed alone. One frame (16 ms)
// is the goal of a rebuild and a keystroke, 0.5 ms that of a page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/Dialup/MiddlewareClass.h"
#include "Classes/Kernel/Dialup/MiddlewareWire.h"
#include "Classes/Kernel/Dialup/VellTelNumLocationMgr.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/UI/Dialup/DialupViewController_new.h"
#include "Classes/UI/UIBase/Widget/NvNavigationController.h"
#include "Platform/AddressBook/Property.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/HomeFolder.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/UI/testing/UITesting.h"
#include "bench/TypicalNames.h"
#include "tests/support/AddressBookFixture.h"
#include "tests/support/NumLocationFixture.h"

namespace {

namespace t = pf::ui::testing;
using Clock = std::chrono::steady_clock;
constexpr int kContacts = 50000;
constexpr int kNumbers = 500;
constexpr int32_t kNow = 1300000000;

std::string contactPhone(int i) {
    std::string d = std::to_string(i);
    return "138" + std::string(8 - d.size(), '0') + d;
}

// Number k of the 500: contacts' numbers, strangers and a few yellow-page numbers.
std::string number(int k) {
    static const char* const yellow[] = {"10086", "10010", "95555", "110", "120"};
    if (k < 300) return contactPhone(k * 97);
    if (k < 495) return "159" + std::to_string(10000000 + k);
    return yellow[k - 495];
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double plainSortMs(const CallRecords& rows) {
    CallRecords copy = rows;
    const auto start = Clock::now();
    std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a->callTime > b->callTime; });
    benchmark::DoNotOptimize(copy.data());
    return since(start) * 1000;
}

MiddlewareCallRecordBlock block(int first, int count, int32_t total) {
    MiddlewareCallRecordBlock b;
    b.total = total;
    b.count = count;
    b.seqNum = first + count;
    for (int i = 0; i < count; ++i) {
        auto& e = b.entries[size_t(i)];
        const int k = (first + i) * 2 % kNumbers;  // every other number: 250 distinct
        e.number = middleware_wire::textField(number(k));
        e.callTime = uint64_t(kNow - 7 * (first + i));
        e.duration = (first + i) % 5 == 0 ? 0 : 40;
        e.callFlag = (first + i) % 9 == 0 ? 21 : 4 + (first + i) % 3;
    }
    return b;
}

struct Fixture {
    std::string root;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<DialupViewController_new> dialer;
    bool system = false;

    Fixture() {
        root = (std::filesystem::temp_directory_path() / "brevix-bench-calllog-XXXXXX").string();
        if (!::mkdtemp(root.data())) std::abort();
        pf::HomeFolder::setRoot(root);
        pf::HomeFolder::prepare();
        pf::RunLoop::main();
        pf::Clock::useManual(kNow + 60);
        testsupport::AddressBookFixture people;
        benchnames::Random random;
        for (int i = 0; i < kContacts; ++i) {
            testsupport::PersonFields fields;
            const benchnames::Name name = benchnames::typicalName(i, random);
            fields.firstName = name.first;
            fields.lastName = name.last;
            fields.phones.emplace_back(pf::ab::labels::Mobile, contactPhone(i));
            fields.phones.emplace_back(pf::ab::labels::Home, "13" + random.digits(9));
            people.addPerson(fields);
        }
        if (!people.save()) std::abort();
        const std::string db = NvFileManager::yellowPagePath().value();
        std::filesystem::create_directories(db);
        for (auto file : {"nldb.sdb", "yd.sdb"})
            testsupport::writeFileBytes(db + "/" + file, testsupport::readFileBytes(testsupport::numLocationFixture(file)));
        VellTelNumLocationMgr::startSystem();
        ZrDataCenter::initData();
        auto& store = ZrDataCenter::GetInstance();
        for (int i = 0; i < 750; ++i) store.dbCallRecordInsertTelphoneTimeSince1970Name(-1, number(i % kNumbers), kNow - 60 * i, "");
        for (int i = 0; i < 250; ++i)
            store.dbCallRecordCallInTelphoneTimeSince1970NameCallType(-2, number((i * 3 + 1) % kNumbers), kNow - 61 * i, "", 1 + i % 3);
        VellABAddressBook::startup();
        window = t::makeScreen();
        dialer = std::make_shared<DialupViewController_new>();
        dialer->initDialer();
        window->setRootViewController(NvNavigationController::withRootViewController(dialer));
        t::runUntilIdle();
    }
    // The system history's three pages, as the service delivers them.
    void deliverSystemHistory() {
        if (system) return;
        system = true;
        auto client = std::make_shared<MiddlewareClass>();
        client->set_middleClassDelegate(dialer);
        for (int first : {0, 100, 200}) client->getAllRecord(block(first, first == 200 ? 50 : 100, 250));
        t::runUntilIdle();
    }
    void key(char digit) { dialer->didCharButtonClick(pf::Value(dialer->keyBoard()->keyWithTag(digit - '0'))); }
};

Fixture& fixture() {
    static Fixture* f = [] {
        auto* made = new Fixture();
        std::atexit([] {
            auto& f = fixture();
            f.window.reset();
            f.dialer.reset();
            VellABAddressBook::cleanup();
            std::filesystem::remove_all(f.root);
        });
        return made;
    }();
    return *f;
}

// One rebuild after a new call was recorded (the store reports a change).
void Rebuild(benchmark::State& state) {
    auto& f = fixture();
    if (state.range(0) == 1) f.deliverSystemHistory();
    auto& store = ZrDataCenter::GetInstance();
    double sortMs = 0;
    int extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++extra;
        store.dbCallRecordInsertTelphoneTimeSince1970Name(-1, number(extra % kNumbers), kNow + extra, "");
        state.ResumeTiming();
        const auto start = Clock::now();
        f.dialer->getAllCallRecord();
        state.SetIterationTime(since(start));
        sortMs += plainSortMs(f.dialer->recordPhoneArray());
    }
    state.counters["rows"] = double(f.dialer->recordPhoneArray().size());
    state.counters["plain_sort_ms"] = sortMs / double(state.iterations());
}

// Nothing changed: the call log back from a search; reloads/iter shows none happens.
void Unchanged(benchmark::State& state) {
    auto& f = fixture();
    f.deliverSystemHistory();
    f.dialer->getAllCallRecord();
    const int before = f.dialer->callTableReloads();
    for (auto _ : state) {
        const auto start = Clock::now();
        f.dialer->getAllCallRecord();
        f.dialer->checkShouldRefreshCallTable();
        state.SetIterationTime(since(start));
    }
    state.counters["reloads/iter"] = double(f.dialer->callTableReloads() - before) / double(state.iterations());
}

// One keystroke of "1", "12", back to "1" and to "" (step 0 to 3) through the screen.
void Keystroke(benchmark::State& state) {
    auto& f = fixture();
    f.deliverSystemHistory();
    const int step = int(state.range(0));
    double sortMs = 0;
    for (auto _ : state) {
        f.dialer->clearDailTextData();
        f.dialer->refleshSearchData();
        auto act = [&](int s) {
            if (s == 0) f.key('1');
            if (s == 1) f.key('2');
            if (s >= 2) f.dialer->didDeleteButtonClick(*f.dialer->keyBoard());
        };
        for (int s = 0; s < step; ++s) act(s);
        const auto start = Clock::now();
        act(step);
        state.SetIterationTime(since(start));
        sortMs += plainSortMs(f.dialer->recordPhoneArray());
    }
    state.counters["plain_sort_ms"] = sortMs / double(state.iterations());
}

// A page of 100 entries decoded from its bytes and grouped, the numbers' contacts looked up.
void PageDecode(benchmark::State& state) {
    fixture();
    const auto bytes = block(0, 100, 250).encode();
    size_t groups = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto decoded = MiddlewareCallRecordBlock::decode(bytes.data());
        groups = MiddlewareClass::groupRecords(decoded).size();
        state.SetIterationTime(since(start));
    }
    state.counters["groups"] = double(groups);
}

}  // namespace

BENCHMARK(Rebuild)->ArgNames({"system"})->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Unchanged)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Keystroke)->ArgNames({"step"})->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PageDecode)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
