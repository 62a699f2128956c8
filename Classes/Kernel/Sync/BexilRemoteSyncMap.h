#pragma once
// The id map of one account and datastore: every local object the server knows, with the
// checksum it had when last synchronised and a status, and the anchor of the last session.
// In memory an ordered set by id (ASCII case folded); on disk a 32-byte header, one record per
// item in descending id order, and 16 zero bytes. A file is replaced whole through a temporary
// file, so a crash while writing leaves the previous map intact.
//
// A session marks its map as under way before its first package (the failed word 2) and the
// close writes the map anew; a map found so was left by a session that never closed (the process
// was killed), which the next session treats as a failed one. Header byte 20 notes that such an
// interruption was entered in the sync history.
#include <cstdint>

#include "Classes/Common/BaseLib/BexilDesC.h"
#include "Classes/Common/BaseLib/BexilFile.h"
#include "Classes/Common/BaseLib/BexilStr.h"
#include "Classes/Common/BaseLib/BexilTraits.h"
#include "Classes/Common/BaseLib/BexilTreeSet.h"
#include "Classes/Kernel/Sync/BexilRemoteSyncMapItem.h"
#include "Classes/Kernel/Sync/BexilSyncMapInfo.h"

class BexilRemoteSyncMap {
public:
    using ItemSet = BexilTreeSet<BexilRemoteSyncMapItem*, BexilRemoteSyncMapItemLess, BexilPtrTraits<BexilRemoteSyncMapItem*>>;
    enum { KVersion = 5, KHeaderSize = 32, KEndMarkSize = 16, KErrFormat = -5, KInProgress = 2, KRecordedByte = 20 };

    // Reads the header of the file at path into info (zeroed first); the result of the open.
    static int GetInfo(const BexilDesC16& path, BexilSyncMapInfo& info);
    // Reads the 32-byte header; -5 for another version, -25 when the file is shorter.
    static int GetInfo(BexilFile& file, BexilSyncMapInfo& info);

    // Empties the map and loads the file: 0, -32005 (no file), -5, -25, -32006 or -4. Items read
    // before a failure stay.
    int Init(const BexilDesC16& path, BexilSyncMapInfo& info);
    // Writes info and every item but those to be dropped; info's time and count become those
    // written. 0, -32005, -32007 or -4.
    int WriteToFile(const BexilDesC16& path, BexilSyncMapInfo& info);

    // Marks the file at path as written by a session under way of that type and mode, keeping its
    // items and anchor; without a readable map, an empty one says so. `before` receives the header
    // replaced, empty when there was none. 0 or the write error.
    static int MarkInProgress(const BexilDesC16& path, int dataType, int mode, BexilStr8& before);
    // Undoes the mark of a session that never took its map: the header `before` comes back, or the
    // file goes when there was none.
    static int Unmark(const BexilDesC16& path, const BexilDesC8& before);
    // Notes that the interruption the file tells of was reported.
    static int MarkRecorded(const BexilDesC16& path);

    BexilRemoteSyncMapItem* FindById(const uint8_t* id, int len) const;
    BexilRemoteSyncMapItem* FindById(const BexilDesC8& id) const { return FindById(id.Ptr(), id.Length()); }
    // Sets the checksum and status of the item, inserting it when absent; 0 or -4.
    int AppendItem(const uint8_t* id, int len, uint32_t checksum, int status);
    BexilRemoteSyncMapItem* UpdateItem(const uint8_t* id, int len, uint32_t checksum, int status);
    BexilRemoteSyncMapItem* UpdateItem(const uint8_t* id, int len, int status);
    void DeleteItem(const uint8_t* id, int len);
    void DeleteItem(const BexilDesC8& id) { DeleteItem(id.Ptr(), id.Length()); }
    void Clear() { iItems.Destroy(); }

    int Count() const { return iItems.Count(); }
    const ItemSet& Items() const { return iItems; }

private:
    class Probe;
    int Load(const uint8_t* p, int len);
    // Writes bytes to a temporary file and renames it over path.
    static int Replace(const BexilDesC16& path, const BexilStr8& bytes);

    ItemSet iItems;
};
