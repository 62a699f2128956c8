#include "Classes/Common/Extension/NvZipArchive.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <vector>

void NvZipArchive::ZipSrcDataDest(const pf::Data& src, pf::Data& dest) {
    dest.clear();
    uLongf size = compressBound(uLong(src.size()));
    pf::Data out(size);
    if (compress(out.data(), &size, src.data(), uLong(src.size())) != Z_OK) return;
    out.resize(size);
    dest = std::move(out);
}

void NvZipArchive::UnZipSrcDataDest(const pf::Data& src, pf::Data& dest) {
    dest.clear();
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return;
    // Starts at ten times the input, as the servers' data usually fits, and grows up to the cap.
    pf::Data out(std::min(kMaxUnzippedSize, std::max<size_t>(src.size() * 10, 64)));
    zs.next_in = const_cast<Bytef*>(src.data());
    zs.avail_in = uInt(src.size());
    int rc = Z_OK;
    while (true) {
        zs.next_out = out.data() + zs.total_out;
        zs.avail_out = uInt(out.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
        if (zs.avail_out != 0) {  // input ran out before the stream ended
            rc = Z_DATA_ERROR;
            break;
        }
        if (out.size() >= kMaxUnzippedSize) {
            rc = Z_BUF_ERROR;
            break;
        }
        out.resize(std::min(kMaxUnzippedSize, out.size() * 2));
    }
    size_t produced = zs.total_out;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return;
    out.resize(produced);
    dest = std::move(out);
}

void NvZipArchive::decodeDataFromTo(const pf::Data& src, pf::Data& dest) {
    if (src.size() < 4) return;
    uint8_t key = src[1];
    dest.reserve(dest.size() + src.size() - 4);
    for (size_t i = 4; i < src.size(); ++i) dest.push_back(src[i] ^ key);
}

namespace {

struct Entry {
    std::string name;
    bool directory;
};

// A relative name of plain components, none of them "." or "..".
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start < name.size()) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Creates each folder of path below root, refusing any component that is a link or a file.
bool makeFolders(const std::string& root, const std::string& relative) {
    std::string path = root;
    size_t start = 0;
    while (start < relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos) break;
        std::string part = relative.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        path += "/" + part;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// Unix modes sit in the high half of the external attributes; whatever the archive says its
// host was, a link mode is refused.
bool isLink(const unz_file_info64& info) { return S_ISLNK(mode_t(info.external_fa >> 16)); }

bool listEntries(unzFile zf, std::vector<Entry>& entries, uint64_t maxTotal) {
    uint64_t declared = 0;
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        if (info.size_filename >= sizeof name || isLink(info)) return false;
        std::string n(name, info.size_filename);
        if (!safeName(n)) return false;
        if (info.uncompressed_size > maxTotal - declared) return false;
        declared += info.uncompressed_size;
        entries.push_back({n, n.back() == '/'});
    }
    return true;
}

// budget: the bytes still allowed; a size the directory understates still stops at it.
bool extractCurrent(unzFile zf, const std::string& root, const Entry& e, uint64_t& budget) {
    if (!makeFolders(root, e.name)) return false;
    if (e.directory) return true;
    std::string path = root + "/" + e.name;
    // Never write through a link that was already there.
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || unlink(path.c_str()) != 0) return false;
    }
    if (unzOpenCurrentFile(zf) != UNZ_OK) return false;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    char buf[16384];
    while (ok) {
        int n = unzReadCurrentFile(zf, buf, sizeof buf);
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (uint64_t(n) > budget) {
            ok = false;
            break;
        }
        budget -= uint64_t(n);
        for (ssize_t off = 0; ok && off < n;) {
            ssize_t w = write(fd, buf + off, size_t(n - off));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            else off += w;
        }
    }
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (unzCloseCurrentFile(zf) != UNZ_OK) ok = false;  // also reports a CRC mismatch
    return ok;
}

}  // namespace

bool NvZipArchive::UnZipFileFromSrcPathToPath(const std::string& archivePath, const std::string& destFolder,
                                              uint64_t maxUnpackedBytes) {
    unzFile zf = unzOpen64(archivePath.c_str());
    if (!zf) return false;
    std::vector<Entry> entries;
    bool ok = listEntries(zf, entries, maxUnpackedBytes);
    if (ok) {
        std::error_code ec;
        std::filesystem::create_directories(destFolder, ec);
        ok = std::filesystem::is_directory(destFolder, ec);
    }
    uint64_t budget = maxUnpackedBytes;
    size_t i = 0;
    for (int rc = ok ? unzGoToFirstFile(zf) : UNZ_END_OF_LIST_OF_FILE; ok && rc == UNZ_OK;
         rc = unzGoToNextFile(zf), ++i)
        ok = i < entries.size() && extractCurrent(zf, destFolder, entries[i], budget);
    unzClose(zf);
    return ok;
}
