#pragma once
// The two per-account file calls to the servant "sync": mode 0 asks for a stored file
// ("getConf"), any other mode stores one ("saveConf"; mode 1 sends the bytes, other modes an
// empty list). Builds the enciphered request body and reads the deciphered reply; nothing in
// the engine sends these yet.
#include <optional>
#include <string>

#include "Platform/Core/Data.h"

class MapFileSyncUtil {
public:
    enum { KUnreadableReply = 404 };

    // nullopt when the account, login key or file name is missing, or mode 1 has no bytes.
    static std::optional<pf::Data> requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
        const std::optional<std::string>& userName, const std::optional<std::string>& loginKey,
        const std::optional<std::string>& fileName, const std::optional<pf::Data>& fileData, int mode);
    // The stored bytes (empty when the reply had none); nullopt when unreadable or the result
    // is not 0.
    static std::optional<pf::Data> parseMapFileSyncDownloadResponseWithData(const std::optional<pf::Data>& data);
    // The server's 16-bit result; 404 when unreadable.
    static int parseMapFileSyncUploadResponseWithData(const std::optional<pf::Data>& data);
};
