#pragma once
// A file kept open for appending, so each append is one write at its end. A kill during an
// append leaves the old content followed by a part of the bytes at most. Whoever replaces or
// removes the file closes it first (an open one would go on writing to the replaced file).
#include <cstdint>
#include <string>

#include "Platform/Core/Data.h"
#include "Platform/Core/Error.h"

namespace pf {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens the file at the path, making it when missing; another open one is closed.
    bool open(const std::string& path, Error* error = nullptr);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    bool append(const Data& data, Error* error = nullptr);
    // Waits until what was appended is on stable storage (fdatasync).
    bool sync(Error* error = nullptr);
    // The syncs this handle has made, for callers that promise one per batch.
    uint64_t syncs() const { return syncs_; }

private:
    int fd_ = -1;
    uint64_t syncs_ = 0;
    std::string path_;
};

}  // namespace pf
