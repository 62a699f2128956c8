// Arbitrary bytes as the received-message cache file. The first byte picks the way in: even,
// the rest is the file as it lies; odd, the rest is a script of records (a byte: 0 keep, 1 drop,
// 2 cut the file here; a length byte; that many bytes), sealed as appends write them, so the
// reading past the checksums is reached and what reads must be what was kept; a cut is a kill
// during one more append, a part of it written over what the file held. Whatever reads writes
// anew to a file that reads back the same, and takes one more append after what it held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/ZrPushCacheFile.h"
#include "Platform/Core/Files.h"

namespace {

using Entries = std::vector<ZrPushCacheFile::Entry>;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool same(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].bytes != b[i].bytes) return false;
    return true;
}

uint64_t idFrom(const uint8_t* p, size_t n) {
    uint64_t id = 0;
    for (size_t i = 0; i < n; ++i) id = id << 8 | p[i];
    return id % 5;  // few ids, so drops meet keeps
}

// Writes the script's file and says which pushes it keeps, and whether it was cut.
pf::Data scripted(const uint8_t* data, size_t size, Entries& kept, bool& cut) {
    pf::Data file;
    ZrPushCacheFile probe;
    Entries all;
    std::set<uint64_t> dropped;
    cut = false;
    for (size_t at = 0; at + 2 <= size && !cut;) {
        const uint8_t op = data[at] % 3;
        const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
        const uint8_t* body = data + at + 2;
        at += 2 + n;
        if (op == 0) {
            ZrPushCacheFile::Entry e{idFrom(body, std::min<size_t>(n, 1)), pf::Data(body, body + n)};
            const pf::Data r = ZrPushCacheFile::keepRecord(e);
            file.insert(file.end(), r.begin(), r.end());
            all.push_back(std::move(e));
        } else if (op == 1) {
            std::vector<uint64_t> ids;
            for (size_t i = 0; i < n; ++i) ids.push_back(body[i] % 5);
            const pf::Data r = ZrPushCacheFile::dropRecord(ids);
            file.insert(file.end(), r.begin(), r.end());
            dropped.insert(ids.begin(), ids.end());
        } else {
            // Cuts into the last record: up to all but its last byte goes.
            cut = true;
        }
    }
    kept.clear();
    for (auto& e : all)
        if (!dropped.count(e.id)) kept.push_back(e);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("fuzz-pushcache-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string path = (root / "cache").string();

    ZrPushCacheFile writer;
    if (data[0] % 2 == 0) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    } else {
        Entries kept;
        bool cut = false;
        const pf::Data records = scripted(data + 1, size - 1, kept, cut);
        check(writer.append(path, records));
        const auto contents = ZrPushCacheFile::read(path);
        check(contents.state == ZrPushCacheFile::State::Ok && same(contents.entries, kept));
        if (cut) {
            const auto before = *pf::Files::read(path);
            const size_t end = 12 + records.size();  // the magic, the generation, the records
            const pf::Data last = ZrPushCacheFile::keepRecord({7, pf::Data(data, data + size)});
            check(writer.append(path, last));
            const auto after = *pf::Files::read(path);
            const size_t written = end + size_t(data[size - 1]) % last.size();
            pf::Data torn(after.begin(), after.begin() + std::ptrdiff_t(written));
            if (written < before.size()) torn.insert(torn.end(), before.begin() + std::ptrdiff_t(written), before.end());
            writer.rewrite(path, {});
            fs::remove(path);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(torn.data()), std::streamsize(torn.size()));
            // Everything before it still reads; a length word torn to zero ends the log as well.
            const auto read = ZrPushCacheFile::read(path);
            check(same(read.entries, kept));
            check(read.state == ZrPushCacheFile::State::Stale ||
                  (read.state == ZrPushCacheFile::State::Ok && written - end < 4));
        }
    }

    const auto contents = ZrPushCacheFile::read(path);
    if (!contents.entries.empty()) {
        std::vector<const ZrPushCacheFile::Entry*> entries;
        for (const auto& e : contents.entries) entries.push_back(&e);
        const std::string again = (root / "again").string();
        check(writer.rewrite(again, entries));
        const auto back = ZrPushCacheFile::read(again);
        check(back.state == ZrPushCacheFile::State::Ok && same(back.entries, contents.entries));
    }
    if (contents.state != ZrPushCacheFile::State::Damaged) {
        ZrPushCacheFile next;
        const ZrPushCacheFile::Entry more{99, pf::Data{9}};
        check(next.append(path, ZrPushCacheFile::keepRecord(more)));
        Entries expected = contents.entries;
        expected.push_back(more);
        const auto back = ZrPushCacheFile::read(path);
        check(back.state == ZrPushCacheFile::State::Ok && same(back.entries, expected));
    }
    fs::remove_all(root);
    return 0;
}
