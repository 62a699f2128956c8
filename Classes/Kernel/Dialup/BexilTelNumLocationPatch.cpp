// Merging an incremental update file into the database: new run-data blocks go after the
// old ones, the listed-city section and the closing bytes move behind them, and the block
// index entries named by the records point at the new blocks. Everything is checked before
// anything is written, and only a result with the expected digest replaces the database.
#include <cstring>
#include <string>

#include "Classes/Common/BaseLib/BexilMd5.h"
#include "Classes/Kernel/Dialup/BexilTelNumLocation.h"
#include "Classes/Kernel/Dialup/NumLocationBytes.h"
#include "Platform/Core/Files.h"

using namespace numloc;

namespace {

constexpr int KTableOffset = 64;
constexpr int KTableEnd = KTableOffset + 128;
constexpr int KIncreaseHeader = 60;
constexpr int KRecordOffsets = 96;
constexpr int64_t KMax24 = (1 << 24) - 1;

uint32_t SectionOffset(const uint8_t* db, int k) { return Load24(db + KTableOffset + 6 * k); }
uint32_t SectionSize(const uint8_t* db, int k) { return Load24(db + KTableOffset + 6 * k + 3); }

// One record's parts, found and checked: k blocks replacing the given entries.
struct Record {
    int32_t k = 0;
    const uint8_t* entries = nullptr;
    const uint8_t* offsets = nullptr;
    const uint8_t* data = nullptr;
    int32_t dataSize = 0;
};

int ParseRecord(const uint8_t* p, int64_t len, int32_t indexEntries, Record& r) {
    if (len < 4) return -5;
    r.k = Load32(p);
    if (r.k < 0 || 4 + 5 * int64_t(r.k) + 2 > len) return -5;
    r.entries = p + 4;
    r.offsets = r.entries + 3 * r.k;
    r.data = r.offsets + 2 * (r.k + 1);
    const int64_t room = len - (r.data - p);
    for (int j = 0; j < r.k; ++j) {
        if (int64_t(Load24(r.entries + 3 * j)) >= indexEntries) return -5;
        if (Load16(r.offsets + 2 * (j + 1)) < Load16(r.offsets + 2 * j)) return -5;
    }
    r.dataSize = Load16(r.offsets + 2 * r.k) - Load16(r.offsets);
    return r.dataSize <= room ? 0 : -5;
}

bool SameHex(const uint8_t digest[16], const BexilDesC16& expected) {
    if (expected.Length() != 32) return false;
    static const char hex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        if (expected[2 * i] != char16_t(hex[digest[i] >> 4]) || expected[2 * i + 1] != char16_t(hex[digest[i] & 15]))
            return false;
    }
    return true;
}

std::string Utf8Path(const BexilDesC16& path) {
    BexilStr8 utf8;
    if (path.Length() == 0 || utf8.ToUtf8(path.Ptr(), path.Length()) != 0) return "";
    return std::string(reinterpret_cast<const char*>(utf8.Ptr()), size_t(utf8.Length()));
}

void Digest(const BexilStr8& image, uint8_t digest[16]) {
    BexilMd5Context md5;
    BexilMd5Init(&md5);
    if (image.Length() > KTableOffset) BexilMd5Update(&md5, image.Ptr() + KTableOffset, size_t(image.Length() - KTableOffset));
    BexilMd5Final(&md5, digest);
}

}  // namespace

void BexilTelNumLocation::IncreaseDayTelLoc(BexilStr8& image, int32_t& writePos, BexilVector<int32_t>& blockIndex,
                                            int32_t& runDataSize, const BexilPtrC8& record) {
    Record r;
    ParseRecord(record.Ptr(), record.Length(), blockIndex.Count(), r);
    const uint8_t* block = r.data;
    for (int j = 0; j < r.k; ++j) {
        const int len = Load16(r.offsets + 2 * (j + 1)) - Load16(r.offsets + 2 * j);
        std::memcpy(image.Ptr() + writePos, block, size_t(len));
        blockIndex[int(Load24(r.entries + 3 * j))] = runDataSize;
        block += len;
        writePos += len;
        runDataSize += len;
    }
}

int BexilTelNumLocation::PatchDbFile(const BexilDesC16& path, const BexilDesC16& increasePath,
                                     const BexilDesC16& digest, int fileType) {
    BexilStr8 db;
    if (const int rc = ReadWholeFile(path, db)) return rc;
    if (db.Length() < 48) return BexilFile::KErrFileShort;
    const uint8_t* d = db.Ptr();
    if (d[0] != fileType) return -5;
    if (db.Length() < KTableEnd) return BexilFile::KErrFileShort;
    const int32_t block = Load16(d + 34);
    const uint32_t off14 = SectionOffset(d, 14), size14 = SectionSize(d, 14);
    const uint32_t off15 = SectionOffset(d, 15), size15 = SectionSize(d, 15);
    const uint32_t off16 = SectionOffset(d, 16), size16 = SectionSize(d, 16);
    if (int64_t(off14) + size14 > db.Length() || int64_t(off16) + size16 + 2 * block > db.Length())
        return BexilFile::KErrFileShort;
    // The run data, the listed cities and the closing bytes end the file, in this order.
    if (size14 % 3 || int64_t(off15) + size15 != off16 || int64_t(off16) + size16 + 2 * block != db.Length())
        return -5;

    BexilStr8 inc;
    if (const int rc = ReadWholeFile(increasePath, inc)) return rc;
    const uint8_t* h = inc.Ptr();
    if (inc.Length() < KIncreaseHeader) return BexilFile::KErrFileShort;
    const int32_t count = Load32(h + 56);
    if (count < 0) return -5;
    const int64_t dataAt = KRecordOffsets + 2 * (int64_t(count) + 1);
    if (inc.Length() < dataAt) return BexilFile::KErrFileShort;
    const uint8_t* offsets = h + KRecordOffsets;
    const int64_t dataSize = Load16(offsets + 2 * count);
    if (inc.Length() < dataAt + dataSize) return BexilFile::KErrFileShort;
    if (Load32(h + 24) != Load32(d + 44)) return -5;

    // Every record is checked, and the grown sections measured, before anything is written.
    const int32_t entries = int32_t(size14 / 3);
    int64_t appended = 0;
    for (int i = 0; i < count; ++i) {
        const int from = Load16(offsets + 2 * i), to = Load16(offsets + 2 * (i + 1));
        if (to < from) return -5;
        Record r;
        if (const int rc = ParseRecord(h + dataAt + from, to - from, entries, r)) return rc;
        appended += r.dataSize;
    }
    if (int64_t(size15) + appended > KMax24 || int64_t(off16) + appended > KMax24) return -5;

    BexilStr8 image;
    if (const int rc = image.Resize(int(db.Length() + appended))) return rc;
    image.Copy(d, db.Length());
    image.SetLength(int(db.Length() + appended));
    BexilVector<int32_t> index;
    if (const int rc = index.Resize(entries)) return rc;
    for (int32_t e = 0; e < entries; ++e) index.PushBack(int32_t(Load24(d + off14 + 3 * e)));

    int32_t writePos = int32_t(off16);
    int32_t runDataSize = int32_t(size15);
    for (int i = 0; i < count; ++i) {
        const int from = Load16(offsets + 2 * i), to = Load16(offsets + 2 * (i + 1));
        IncreaseDayTelLoc(image, writePos, index, runDataSize, BexilPtrC8(h + dataAt + from, to - from));
    }
    uint8_t* out = image.Ptr();
    std::memcpy(out + writePos, d + off16, size_t(size16 + 2 * block));
    Store24(out + KTableOffset + 6 * 15 + 3, uint32_t(writePos) - off15);
    Store24(out + KTableOffset + 6 * 16, uint32_t(writePos));
    for (int32_t e = 0; e < entries; ++e) Store24(out + off14 + 3 * e, uint32_t(index[e]));
    Store32(out + 44, Load32(h + 28));
    Store32(out + 40, int32_t(uint32_t(Load32(d + 40)) + uint32_t(Load32(h + 52))));

    uint8_t md5[16];
    Digest(image, md5);
    if (!SameHex(md5, digest)) return -2;
    // Through a synced temporary file and a rename: a kill mid-write leaves the old database.
    const std::string dbPath = Utf8Path(path);
    if (dbPath.empty()) return BexilFile::KErrFileWrite;
    if (!pf::Files::writeAtomically(dbPath, pf::Data(image.Ptr(), image.Ptr() + image.Length())))
        return BexilFile::KErrFileWrite;
    return 0;
}
