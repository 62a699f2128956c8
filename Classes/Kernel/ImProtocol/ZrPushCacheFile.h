#pragma once
// The file of the received-message cache, kept as a log so that taking in one more push costs
// one small write however many wait. After an 8-byte magic, each record is
//   4 bytes length (of what follows the checksum) | 4 bytes CRC-32 of it | 1 byte kind | body
// (numbers little-endian): kind 1 keeps a push (body: its 8-byte id, then the frame bytes),
// kind 2 lets pushes go (body: their ids, 8 bytes each). A kill during an append leaves a torn
// last record, which reading ignores; a rewrite goes through a temporary file and a rename, so
// a kill leaves the old file or the new one.
//
// Reading also takes the form of earlier runs: a property-list array of data objects.
//
// A kept push must survive a power cut, not only a kill: syncAtEndOfPass() puts what was
// appended on stable storage at the end of the run-loop pass, so a burst costs one sync a pass.
// Let-go records need no sync of their own: a push they name that comes back after a power cut
// is stored once, as after a kill.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/AppendFile.h"
#include "Platform/Core/Data.h"

class ZrPushCacheFile {
public:
    ZrPushCacheFile() = default;
    ZrPushCacheFile(const ZrPushCacheFile&) = delete;
    ZrPushCacheFile& operator=(const ZrPushCacheFile&) = delete;
    ~ZrPushCacheFile();

    struct Entry {
        uint64_t id = 0;
        pf::Data bytes;
    };
    enum class State {
        Missing,
        Ok,
        // Readable, but to be written again in this form: the earlier form, or a torn last record.
        Stale,
        // Nothing or only a part reads: the pushes of the readable part are given.
        Damaged,
    };
    struct Contents {
        State state = State::Missing;
        std::vector<Entry> entries;  // the pushes still kept, oldest first
    };

    static Contents read(const std::string& path);
    // Records to append.
    static pf::Data keepRecord(const Entry& entry);
    static pf::Data dropRecord(const std::vector<uint64_t>& ids);
    // Appends records, making the file (and its folder) when it is missing; the file stays
    // open for the next append to the same path.
    bool append(const std::string& path, const pf::Data& records);
    // Writes the file anew with these pushes; none removes it.
    bool rewrite(const std::string& path, const std::vector<const Entry*>& entries);
    // Called on the main thread after appending a kept push.
    void syncAtEndOfPass();
    uint64_t syncs() const { return file_.syncs(); }

private:
    void syncNow();

    pf::AppendFile file_;
    int syncHook_ = 0;  // the pending end-of-pass sync, 0 when none waits
};
