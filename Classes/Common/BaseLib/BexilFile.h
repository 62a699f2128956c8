#pragma once
#include <cstdint>
#include <cstdio>

#include "Classes/Common/BaseLib/BexilDesC.h"
#include "Classes/Common/BaseLib/BexilStr.h"

// A file of the base library over the system's buffered streams, opened by a 16-bit path.
class BexilFile {
public:
    enum EFileMode { EReadWrite = 0, ERead = 1, EWrite = 2, EAppend = 3 };
    enum BexilFileSeek { ESeekStart = SEEK_SET, ESeekCurrent = SEEK_CUR, ESeekEnd = SEEK_END };
    enum {
        KErrFileOpen = -32005,
        KErrFileRead = -32006,
        KErrFileWrite = -32007,
        KErrFileShort = -25,
        KErrNoMemory = -4,
    };

    BexilFile() = default;
    ~BexilFile() { Close(); }
    BexilFile(const BexilFile&) = delete;
    BexilFile& operator=(const BexilFile&) = delete;

    // Any mode other than 1 to 3 opens for reading and writing, creating the file if missing.
    int Open(const char16_t* path, int mode);
    int Open(const BexilDesC16& path, int mode);
    // -32007 when buffered bytes could not be written; the file is closed either way.
    int Close();
    bool IsOpen() const { return iFile != nullptr; }

    int Seek(int origin, int32_t offset);
    // Bytes read, 0 at the end of the file, or -32006.
    int Read(void* buf, int len);
    int ReadExact(void* buf, int len);
    int ReadExact(BexilStr8& str, int len);
    int ReadExact(BexilStr16& str, int count);
    int Write(const void* data, int len);
    int Write(const BexilDesC8& des);

private:
    FILE* iFile = nullptr;
};
