#pragma once
// Compression helpers: zlib blocks in memory, the image descrambling of the person-card
// server, and unpacking zip archives into a folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Core/Data.h"

class NvZipArchive {
public:
    // Largest block UnZipSrcDataDest inflates; anything bigger counts as a failure.
    static constexpr size_t kMaxUnzippedSize = 64u << 20;

    // dest holds the zlib stream of src, or nothing on failure.
    static void ZipSrcDataDest(const pf::Data& src, pf::Data& dest);
    // dest holds the inflated zlib stream src, or nothing on failure.
    static void UnZipSrcDataDest(const pf::Data& src, pf::Data& dest);
    // Appends src[4..] XORed with src[1] to dest; nothing for fewer than 4 bytes.
    static void decodeDataFromTo(const pf::Data& src, pf::Data& dest);
    // Unpacks every entry into the folder, overwriting files. Refuses (writing nothing) an
    // archive with an entry that would land outside the folder or is a link, and stops (false)
    // once the unpacked bytes, declared or actual, pass maxUnpackedBytes.
    static bool UnZipFileFromSrcPathToPath(const std::string& archivePath, const std::string& destFolder,
                                           uint64_t maxUnpackedBytes = UINT64_MAX);
};
