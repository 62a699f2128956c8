#include "Classes/Common/BaseLib/BexilFile.h"

#include "Classes/Common/BaseLib/BexilCString.h"

int BexilFile::Open(const char16_t* path, int mode) {
    Close();
    BexilStr8 utf8;
    if (!path || utf8.ToUtf8(path, BexilWcslen(path)) != 0 || utf8.Length() == 0) return KErrFileOpen;
    const char* name = reinterpret_cast<const char*>(utf8.PtrZ());
    switch (mode) {
    case ERead: iFile = std::fopen(name, "rb"); break;
    case EWrite: iFile = std::fopen(name, "wb"); break;
    case EAppend: iFile = std::fopen(name, "ab"); break;
    default:
        iFile = std::fopen(name, "rb+");
        if (!iFile) iFile = std::fopen(name, "wb+");
        break;
    }
    return iFile ? 0 : KErrFileOpen;
}

int BexilFile::Open(const BexilDesC16& path, int mode) { return Open(path.PtrZ(), mode); }

int BexilFile::Close() {
    if (!iFile) return 0;
    // Buffered bytes reach the disk only here: a full disk shows as a failed close.
    const int rc = std::fclose(iFile);
    iFile = nullptr;
    return rc == 0 ? 0 : KErrFileWrite;
}

int BexilFile::Seek(int origin, int32_t offset) {
    if (!iFile) return -1;
    return std::fseek(iFile, offset, origin) == 0 ? 0 : -1;
}

int BexilFile::Read(void* buf, int len) {
    if (!iFile || len < 0) return KErrFileRead;
    if (std::feof(iFile) || len == 0) return 0;
    const size_t n = std::fread(buf, 1, size_t(len), iFile);
    if (n == 0 && std::ferror(iFile)) return KErrFileRead;
    return int(n);
}

int BexilFile::ReadExact(void* buf, int len) {
    const int n = Read(buf, len);
    if (n < 0) return n;
    return n == len ? 0 : KErrFileShort;
}

int BexilFile::ReadExact(BexilStr8& str, int len) {
    if (len < 0 || len > BexilDesC8::kMaxLength - 2) return KErrNoMemory;
    if (const int rc = str.Resize(len + 2)) return rc;
    if (const int rc = ReadExact(str.Ptr(), len)) return rc;
    str.SetLength(len);
    return 0;
}

int BexilFile::ReadExact(BexilStr16& str, int count) {
    if (count < 0 || count > BexilDesC16::kMaxLength / 2 - 2) return KErrNoMemory;
    if (const int rc = str.Resize(count + 2)) return rc;
    if (const int rc = ReadExact(str.Ptr(), count * 2)) return rc;
    str.SetLength(count);
    str.ZeroTerminate();
    return 0;
}

int BexilFile::Write(const void* data, int len) {
    if (!iFile || len < 0 || (len > 0 && !data)) return KErrFileWrite;
    if (len == 0) return 0;
    return std::fwrite(data, 1, size_t(len), iFile) == size_t(len) ? 0 : KErrFileWrite;
}

int BexilFile::Write(const BexilDesC8& des) { return Write(des.Ptr(), des.Length()); }
