#include "Classes/Kernel/ImProtocol/ZrPushCacheFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PropertyList.h"
#include "Platform/Core/RunLoop.h"

namespace {

constexpr uint8_t kMagic[8] = {'Z', 'r', 'P', 'u', 's', 'h', 0x01, '\n'};
constexpr uint8_t kKeep = 1;
constexpr uint8_t kDrop = 2;
constexpr size_t kRecordHead = 8;
constexpr size_t kIdSize = 8;

uint32_t crcOf(const uint8_t* bytes, size_t size) {
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes), uInt(size)));
}

void put32(pf::Data& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put64(pf::Data& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t get64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

void appendRecord(pf::Data& out, uint8_t kind, const pf::Data& body) {
    put32(out, uint32_t(body.size() + 1));
    pf::Data checked;
    checked.reserve(body.size() + 1);
    checked.push_back(kind);
    checked.insert(checked.end(), body.begin(), body.end());
    put32(out, crcOf(checked.data(), checked.size()));
    out.insert(out.end(), checked.begin(), checked.end());
}

bool hasMagic(const pf::Data& file) {
    return file.size() >= sizeof kMagic && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0;
}

// A file cut by a kill while it was being made.
bool isTornStart(const pf::Data& file) {
    return file.empty() || (file.size() < sizeof kMagic && std::memcmp(file.data(), kMagic, file.size()) == 0);
}

// The log: keeps in order of their records, minus the dropped ones.
ZrPushCacheFile::Contents readLog(const pf::Data& file) {
    ZrPushCacheFile::Contents out;
    out.state = ZrPushCacheFile::State::Ok;
    std::vector<ZrPushCacheFile::Entry> kept;
    std::set<uint64_t> dropped;
    size_t at = sizeof kMagic;
    while (at < file.size()) {
        const size_t left = file.size() - at;
        if (left < kRecordHead || get32(&file[at]) > left - kRecordHead) {
            out.state = ZrPushCacheFile::State::Stale;  // torn by a kill during its append
            break;
        }
        const size_t length = get32(&file[at]);
        const uint8_t* record = &file[at + kRecordHead];
        const bool last = at + kRecordHead + length == file.size();
        const bool sound = length >= 1 && crcOf(record, length) == get32(&file[at + 4]) &&
                           ((record[0] == kKeep && length >= 1 + kIdSize) ||
                            (record[0] == kDrop && (length - 1) % kIdSize == 0));
        if (!sound) {
            out.state = last ? ZrPushCacheFile::State::Stale : ZrPushCacheFile::State::Damaged;
            break;
        }
        if (record[0] == kKeep) {
            kept.push_back({get64(record + 1), pf::Data(record + 1 + kIdSize, record + length)});
        } else {
            for (size_t i = 1; i < length; i += kIdSize) dropped.insert(get64(record + i));
        }
        at += kRecordHead + length;
    }
    for (auto& entry : kept)
        if (!dropped.count(entry.id)) out.entries.push_back(std::move(entry));
    return out;
}

}  // namespace

ZrPushCacheFile::Contents ZrPushCacheFile::read(const std::string& path) {
    Contents out;
    if (!pf::Files::exists(path)) return out;
    const auto file = pf::Files::read(path);
    if (file && hasMagic(*file)) return readLog(*file);
    if (file && isTornStart(*file)) {
        out.state = State::Stale;
        return out;
    }
    out.state = State::Damaged;
    const auto stored = file ? pf::PropertyList::parse(*file) : std::nullopt;
    if (!stored || !stored->isArray()) return out;
    out.state = State::Stale;
    uint64_t id = 0;
    for (const auto& v : stored->asArray())
        if (v.isData()) out.entries.push_back({++id, v.asData()});
    return out;
}

pf::Data ZrPushCacheFile::keepRecord(const Entry& entry) {
    pf::Data body;
    body.reserve(kIdSize + entry.bytes.size());
    put64(body, entry.id);
    body.insert(body.end(), entry.bytes.begin(), entry.bytes.end());
    pf::Data out;
    appendRecord(out, kKeep, body);
    return out;
}

pf::Data ZrPushCacheFile::dropRecord(const std::vector<uint64_t>& ids) {
    pf::Data body;
    for (uint64_t id : ids) put64(body, id);
    pf::Data out;
    appendRecord(out, kDrop, body);
    return out;
}

ZrPushCacheFile::~ZrPushCacheFile() { syncNow(); }

void ZrPushCacheFile::syncAtEndOfPass() {
    if (syncHook_ != 0 || !file_.isOpen()) return;
    syncHook_ = pf::RunLoop::main().addEndOfPassHook([this] { syncNow(); });
}

void ZrPushCacheFile::syncNow() {
    if (syncHook_ == 0) return;
    pf::RunLoop::main().removeEndOfPassHook(syncHook_);
    syncHook_ = 0;
    pf::Error error;
    if (file_.isOpen() && !file_.sync(&error))
        pf::log::warn("the received-message cache was not synced: {}", error.localizedDescription());
}

bool ZrPushCacheFile::append(const std::string& path, const pf::Data& records) {
    pf::Error error;
    if (file_.isOpen() && file_.path() == path && file_.append(records, &error)) return true;
    if (!file_.isOpen() || file_.path() != path) {
        syncNow();  // the earlier file's pushes, before it closes
        // A new file gets its magic by an append too: a kill leaves a part of it, which reads
        // as no file.
        const bool made = !pf::Files::exists(path);
        pf::Files::createDirectories(std::filesystem::path(path).parent_path().string());
        pf::Data bytes;
        if (made) bytes.assign(std::begin(kMagic), std::end(kMagic));
        bytes.insert(bytes.end(), records.begin(), records.end());
        if (file_.open(path, &error) && file_.append(bytes, &error)) return true;
    }
    file_.close();
    pf::log::warn("the received-message cache was not written: {}", error.localizedDescription());
    return false;
}

bool ZrPushCacheFile::rewrite(const std::string& path, const std::vector<const Entry*>& entries) {
    // The new file is synced whole as it replaces the old one.
    if (syncHook_ != 0) pf::RunLoop::main().removeEndOfPassHook(syncHook_);
    syncHook_ = 0;
    file_.close();
    pf::Error error;
    if (entries.empty()) {
        if (pf::Files::remove(path, &error)) return true;
    } else {
        pf::Data file(std::begin(kMagic), std::end(kMagic));
        for (const Entry* entry : entries) {
            const pf::Data record = keepRecord(*entry);
            file.insert(file.end(), record.begin(), record.end());
        }
        pf::Files::createDirectories(std::filesystem::path(path).parent_path().string());
        if (pf::Files::writeAtomically(path, file, &error)) return true;
    }
    pf::log::warn("the received-message cache was not written: {}", error.localizedDescription());
    return false;
}
