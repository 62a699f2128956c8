// Loading every person with its phones through a handle, next to a plain SELECT of the same rows.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/AddressBook/AddressBook.h"
#include "Platform/Core/HomeFolder.h"
#include "bench/TempHome.h"
#include "tests/support/AddressBookFixture.h"

namespace {

constexpr int kPeople = 10000;
constexpr int kPhonesEach = 3;

const std::string& storePath() {
    static const std::string path = [] {
        const std::string pattern = benchsupport::makeTempHome("brevix-bench");
        testsupport::AddressBookFixture fixture;
        fixture.addNumbered(kPeople, kPhonesEach);
        if (!fixture.save()) std::abort();
        std::atexit([] { std::filesystem::remove_all(pf::HomeFolder::root()); });
        return pf::ab::AddressBook::defaultPath();
    }();
    return path;
}

void HandleLoad(benchmark::State& state) {
    const std::string& path = storePath();
    for (auto _ : state) {
        auto book = pf::ab::AddressBook::createWithPath(path);
        size_t bytes = 0;
        for (const auto& person : book->copyArrayOfAllPeople()) {
            bytes += person->copyString(pf::ab::Property::FirstName).size();
            auto phones = person->copyValue(pf::ab::Property::Phone);
            if (const auto* multi = std::get_if<pf::ab::MultiValue>(&phones)) {
                for (int i = 0; i < multi->count(); ++i) bytes += multi->stringAt(i).size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}

void OpenOnly(benchmark::State& state) {
    const std::string& path = storePath();
    for (auto _ : state) benchmark::DoNotOptimize(pf::ab::AddressBook::createWithPath(path));
}

void PlainSelect(benchmark::State& state) {
    const std::string& path = storePath();
    struct Row {
        int64_t id = 0;
        std::vector<std::string> texts;  // the person's text columns, as the handle reads them
        int64_t birthday = 0, kind = 0, created = 0, modified = 0;
        struct Entry {
            int64_t property, identifier, kind, date;
            std::string label, text;
        };
        std::vector<Entry> entries;
    };
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::vector<Row> rows;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT id, first_name, last_name, middle_name, prefix, suffix, nickname, "
                           "first_name_phonetic, last_name_phonetic, middle_name_phonetic, organization, job_title, "
                           "department, note, birthday, kind, created, modified FROM people ORDER BY id",
                           -1, &s, nullptr);
        auto text = [](sqlite3_stmt* st, int c) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, c))) : std::string();
        };
        while (sqlite3_step(s) == SQLITE_ROW) {
            Row row;
            row.id = sqlite3_column_int64(s, 0);
            for (int c = 1; c <= 13; ++c) {
                if (sqlite3_column_type(s, c) != SQLITE_NULL) row.texts.push_back(text(s, c));
            }
            row.birthday = sqlite3_column_int64(s, 14);
            row.kind = sqlite3_column_int64(s, 15);
            row.created = sqlite3_column_int64(s, 16);
            row.modified = sqlite3_column_int64(s, 17);
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        sqlite3_prepare_v2(db, "SELECT person_id, property, identifier, label, kind, text_value, date_value FROM multivalues "
                           "ORDER BY person_id, property, position",
                           -1, &s, nullptr);
        size_t index = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            int64_t id = sqlite3_column_int64(s, 0);
            while (index < rows.size() && rows[index].id < id) ++index;
            if (index < rows.size() && rows[index].id == id) {
                rows[index].entries.push_back({sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2),
                                               sqlite3_column_int64(s, 4), sqlite3_column_int64(s, 6), text(s, 3),
                                               text(s, 5)});
            }
        }
        sqlite3_finalize(s);
        sqlite3_close_v2(db);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}

}  // namespace

BENCHMARK(HandleLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSelect)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
