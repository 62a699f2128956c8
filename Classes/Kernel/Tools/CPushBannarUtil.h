#pragma once
// The banner service on the wire: the request "info"/"getUpdatesV2" and its reply, and the
// cipher of the parameters of banner links.
//
//   auto body = CPushBannarUtil::packageRequestNewPushBannar({info});   // enciphered, framed
//   auto reply = CPushBannarUtil::unpackagePushBannarData(request->responseData());
//
// A reply that does not decipher or decode, lacks "cmdinfo" or lists no banner gives null:
// nothing partial is returned.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/CPushBannarClientVersionInfo.h"
#include "Classes/Kernel/Tools/CPushBannarServerCmdInfo.h"
#include "Platform/Core/Data.h"
#include "Platform/Net/HttpRequest.h"

class CPushBannarUtil {
public:
    // The enciphered request body, or nullopt for no client records.
    static std::optional<pf::Data> packageRequestNewPushBannar(const std::vector<CPushBannarClientVersionInfo>& infos);
    static std::shared_ptr<CPushBannarServerCmdInfo> unpackagePushBannarData(const std::optional<pf::Data>& body);
    // The deciphered reply body; nullopt when nothing deciphers.
    static std::optional<pf::Data> decodeResponseData(const std::optional<pf::Data>& body);
    // The text enciphered under the key, as lower-case hex; "" when it would pass 1024 bytes.
    static std::string doEncryptBannarUrl(const std::string& text, const std::string& key);

    // The POST of a body to the sync and update server, not yet started.
    static std::shared_ptr<pf::net::HttpRequest> makeRequest(const pf::Data& body);
};
