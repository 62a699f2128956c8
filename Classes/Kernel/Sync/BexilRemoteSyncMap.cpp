#include "Classes/Kernel/Sync/BexilRemoteSyncMap.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilTime.h"

namespace {

inline uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void PutLe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void ReadHeader(const uint8_t* h, BexilSyncMapInfo& info) {
    info.iVersion = h[0];
    info.iDataType = h[1];
    info.iSyncMode = h[2];
    info.iCleanup = h[3] == 1;
    info.iAnchor = Le32(h + 4);
    info.iFailed = Le32(h + 8) != 0;
    info.iInterrupted = Le32(h + 8) == BexilRemoteSyncMap::KInProgress;
    info.iRecorded = h[BexilRemoteSyncMap::KRecordedByte] == 1;
    info.iCount = int32_t(Le32(h + 12));
    info.iTime = int32_t(Le32(h + 16));
}

int ReadAll(BexilFile& file, BexilStr8& out) {
    uint8_t chunk[8192];
    for (;;) {
        const int n = file.Read(chunk, int(sizeof chunk));
        if (n < 0) return n;
        if (n == 0) return 0;
        if (const int rc = out.Append(chunk, n)) return rc;
    }
}

// The whole file at path when it holds at least a header and an end mark of this version.
bool ReadMap(const BexilDesC16& path, BexilStr8& bytes) {
    BexilFile file;
    if (file.Open(path, BexilFile::ERead) || ReadAll(file, bytes)) return false;
    return bytes.Length() >= BexilRemoteSyncMap::KHeaderSize + BexilRemoteSyncMap::KEndMarkSize &&
           bytes.Ptr()[0] == BexilRemoteSyncMap::KVersion;
}

}  // namespace

// An item standing for an id that lives elsewhere, for lookups.
class BexilRemoteSyncMap::Probe {
public:
    Probe(const uint8_t* id, int len) {
        iItem.iId = const_cast<char*>(reinterpret_cast<const char*>(id));
        iItem.iLen = len;
    }
    ~Probe() { iItem.iId = nullptr; }
    BexilRemoteSyncMapItem* Item() { return &iItem; }

private:
    BexilRemoteSyncMapItem iItem;
};

int BexilRemoteSyncMap::GetInfo(const BexilDesC16& path, BexilSyncMapInfo& info) {
    info = BexilSyncMapInfo();
    BexilFile file;
    const int rc = file.Open(path, BexilFile::ERead);
    if (rc) return rc;
    BexilSyncMapInfo read;
    if (GetInfo(file, read) == 0) info = read;
    return 0;
}

int BexilRemoteSyncMap::GetInfo(BexilFile& file, BexilSyncMapInfo& info) {
    uint8_t h[KHeaderSize];
    if (const int rc = file.ReadExact(h, KHeaderSize)) return rc;
    if (h[0] != KVersion) return KErrFormat;
    ReadHeader(h, info);
    return 0;
}

int BexilRemoteSyncMap::Init(const BexilDesC16& path, BexilSyncMapInfo& info) {
    Clear();
    BexilFile file;
    if (const int rc = file.Open(path, BexilFile::ERead)) return rc;
    BexilStr8 bytes;
    if (const int rc = ReadAll(file, bytes)) return rc;
    file.Close();
    if (bytes.Length() < KHeaderSize) return BexilFile::KErrFileShort;
    if (bytes.Ptr()[0] != KVersion) return KErrFormat;
    ReadHeader(bytes.Ptr(), info);
    return Load(bytes.Ptr() + KHeaderSize, bytes.Length() - KHeaderSize);
}

int BexilRemoteSyncMap::Load(const uint8_t* p, int len) {
    int pos = 0;
    for (;;) {
        if (len - pos < 4) return BexilFile::KErrFileShort;
        const uint32_t n = Le32(p + pos);
        if (n == 0) return len - pos >= KEndMarkSize ? 0 : BexilFile::KErrFileShort;
        if (len - pos < 9 || n > uint32_t(len - pos - 9)) return BexilFile::KErrFileShort;
        const uint32_t checksum = Le32(p + pos + 4);
        const uint8_t status = p[pos + 8];
        BexilRemoteSyncMapItem* item = BexilRemoteSyncMapItem::New(p + pos + 9, int(n));
        if (!item) return -4;
        // What was in flight when the file was written goes out again.
        switch (status) {
        case BexilRemoteSyncMapItem::EToResend: case BexilRemoteSyncMapItem::EAddSent:
        case BexilRemoteSyncMapItem::EReplaceSent: case BexilRemoteSyncMapItem::EAddConfirmed:
        case BexilRemoteSyncMapItem::EReplaceConfirmed:
            item->iStatus = BexilRemoteSyncMapItem::EToResend;
            item->iChecksum = 0;
            break;
        default:
            item->iStatus = BexilRemoteSyncMapItem::ESynced;
            item->iChecksum = checksum;
            break;
        }
        if (iItems.Insert(item)) return -4;
        pos += 9 + int(n);
    }
}

int BexilRemoteSyncMap::WriteToFile(const BexilDesC16& path, BexilSyncMapInfo& info) {
    BexilStr8 bytes;
    if (const int rc = bytes.Resize(2048)) return rc;
    uint8_t header[KHeaderSize] = {};
    if (const int rc = bytes.Append(header, KHeaderSize)) return rc;
    int count = 0;
    for (auto it = std::make_reverse_iterator(iItems.end()); it != std::make_reverse_iterator(iItems.begin()); ++it) {
        const BexilRemoteSyncMapItem* item = *it;
        if (item->iStatus == BexilRemoteSyncMapItem::EToDrop) continue;
        uint8_t head[9];
        PutLe32(head, uint32_t(item->IdLength()));
        PutLe32(head + 4, item->iChecksum);
        head[8] = uint8_t(item->iStatus);
        if (const int rc = bytes.Append(head, 9)) return rc;
        if (const int rc = bytes.Append(item->Id(), item->IdLength())) return rc;
        ++count;
    }
    const uint8_t end[KEndMarkSize] = {};
    if (const int rc = bytes.Append(end, KEndMarkSize)) return rc;

    info.iTime = BexilTime::CrtUtcTime();
    info.iCount = count;
    uint8_t* h = bytes.Ptr();
    h[0] = KVersion;
    h[1] = uint8_t(info.iDataType);
    h[2] = uint8_t(info.iSyncMode);
    h[3] = info.iCleanup ? 1 : 0;
    PutLe32(h + 4, info.iAnchor);
    PutLe32(h + 8, info.iFailed ? 1 : 0);
    PutLe32(h + 12, uint32_t(count));
    PutLe32(h + 16, uint32_t(info.iTime));

    return Replace(path, bytes);
}

int BexilRemoteSyncMap::Replace(const BexilDesC16& path, const BexilStr8& bytes) {
    BexilStr16 temp;
    static const char16_t kSuffix[] = u".tmp";
    if (temp.Copy(path) || temp.Append(kSuffix, 4)) return -4;
    BexilStr8 from, to;
    if (from.ToUtf8(temp.Ptr(), temp.Length()) || to.ToUtf8(path.Ptr(), path.Length())) return -4;
    const char* tempName = reinterpret_cast<const char*>(from.PtrZ());
    BexilFile file;
    if (const int rc = file.Open(temp, BexilFile::EWrite)) return rc;
    int rc = file.Write(bytes);
    // Only a file that was written whole and closed cleanly replaces the old map.
    const int closed = file.Close();
    if (!rc) rc = closed;
    if (!rc && std::rename(tempName, reinterpret_cast<const char*>(to.PtrZ())) != 0) rc = BexilFile::KErrFileWrite;
    if (rc) std::remove(tempName);
    return rc;
}

int BexilRemoteSyncMap::MarkInProgress(const BexilDesC16& path, int dataType, int mode, BexilStr8& before) {
    before.SetLength(0);
    BexilStr8 bytes;
    if (!ReadMap(path, bytes)) {
        uint8_t empty[KHeaderSize + KEndMarkSize] = {KVersion};
        PutLe32(empty + 16, uint32_t(BexilTime::CrtUtcTime()));
        bytes.SetLength(0);
        if (const int rc = bytes.Append(empty, int(sizeof empty))) return rc;
    } else if (const int rc = before.Copy(bytes.Ptr(), KHeaderSize)) {
        return rc;
    }
    uint8_t* h = bytes.Ptr();
    h[1] = uint8_t(dataType);
    h[2] = uint8_t(mode);
    PutLe32(h + 8, KInProgress);
    h[KRecordedByte] = 0;
    return Replace(path, bytes);
}

int BexilRemoteSyncMap::Unmark(const BexilDesC16& path, const BexilDesC8& before) {
    if (before.Length() != KHeaderSize) {
        BexilStr8 name;
        if (name.ToUtf8(path.Ptr(), path.Length())) return -4;
        std::remove(reinterpret_cast<const char*>(name.PtrZ()));
        return 0;
    }
    BexilStr8 bytes;
    if (!ReadMap(path, bytes)) return 0;
    std::memcpy(bytes.Ptr(), before.Ptr(), KHeaderSize);
    return Replace(path, bytes);
}

int BexilRemoteSyncMap::MarkRecorded(const BexilDesC16& path) {
    BexilStr8 bytes;
    if (!ReadMap(path, bytes)) return BexilFile::KErrFileOpen;
    bytes.Ptr()[KRecordedByte] = 1;
    return Replace(path, bytes);
}

BexilRemoteSyncMapItem* BexilRemoteSyncMap::FindById(const uint8_t* id, int len) const {
    if (!id || len < 1) return nullptr;
    Probe probe(id, len);
    BexilRemoteSyncMapItem* const* found = iItems.Find(probe.Item());
    return found ? *found : nullptr;
}

int BexilRemoteSyncMap::AppendItem(const uint8_t* id, int len, uint32_t checksum, int status) {
    if (BexilRemoteSyncMapItem* item = FindById(id, len)) {
        item->iChecksum = checksum;
        item->iStatus = status;
        return 0;
    }
    BexilRemoteSyncMapItem* item = BexilRemoteSyncMapItem::New(id, len);
    if (!item) return -4;
    item->iChecksum = checksum;
    item->iStatus = status;
    return iItems.Insert(item);
}

BexilRemoteSyncMapItem* BexilRemoteSyncMap::UpdateItem(const uint8_t* id, int len, uint32_t checksum, int status) {
    BexilRemoteSyncMapItem* item = FindById(id, len);
    if (item) {
        item->iChecksum = checksum;
        item->iStatus = status;
    }
    return item;
}

BexilRemoteSyncMapItem* BexilRemoteSyncMap::UpdateItem(const uint8_t* id, int len, int status) {
    BexilRemoteSyncMapItem* item = FindById(id, len);
    if (item) item->iStatus = status;
    return item;
}

void BexilRemoteSyncMap::DeleteItem(const uint8_t* id, int len) {
    if (!id || len < 1) return;
    Probe probe(id, len);
    iItems.Remove(probe.Item());
}
