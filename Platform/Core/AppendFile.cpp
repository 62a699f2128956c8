#include "Platform/Core/AppendFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "Platform/Core/Files.h"

namespace pf {
namespace {

bool fail(Error* error, int code, const std::string& what) {
    if (error) *error = Error(Files::kErrorDomain, code, {{Error::kDescriptionKey, what + ": " + std::strerror(code)}});
    return false;
}

}  // namespace

AppendFile::~AppendFile() { close(); }

bool AppendFile::open(const std::string& path, Error* error) {
    close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return fail(error, errno, "cannot append to " + path);
    path_ = path;
    return true;
}

void AppendFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool AppendFile::append(const Data& data, Error* error) {
    if (fd_ < 0) return fail(error, EBADF, "cannot append to a closed file");
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(error, errno, "cannot append to " + path_);
        }
        done += size_t(n);
    }
    return true;
}

bool AppendFile::sync(Error* error) {
    if (fd_ < 0) return fail(error, EBADF, "cannot sync a closed file");
    while (::fdatasync(fd_) != 0) {
        if (errno != EINTR) return fail(error, errno, "cannot sync " + path_);
    }
    ++syncs_;
    return true;
}

}  // namespace pf
