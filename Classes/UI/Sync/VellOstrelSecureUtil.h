#pragma once
// The software-update check: the request ("info"/"getUpdatesV2", enciphered) posted to the
// sync and update server, the reply turned into a VellOstrelUpdateResult, and the last
// announced release with the time of the last check kept in the user defaults.
//
//   handle_ = VellOstrelSecureUtil::GetUpdateV2([](std::optional<pf::Data> reply) { ... });
//
// The request is asynchronous with a time-out; its answer comes on the main thread unless the
// returned handle was released first. An undecodable reply is neither stored nor stamped.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"

class VellOstrelUpdateResult;

class VellOstrelSecureUtil {
public:
    static constexpr double kTimeOutSeconds = 15;
    static constexpr const char* kPVersionKey = "KVellOstrelKey_UpdateConfig_PVersion";
    static constexpr const char* kCVersionKey = "KVellOstrelKey_UpdateConfig_CVersion";
    static constexpr const char* kHotfixNoKey = "KVellOstrelKey_UpdateConfig_HotfixNo";
    static constexpr const char* kBuildNoKey = "KVellOstrelKey_UpdateConfig_BuildNo";
    static constexpr const char* kURLKey = "KVellOstrelKey_UpdateConfig_URL";
    static constexpr const char* kLastUpdateDateKey = "KVellOstrelKey_UpdateConfig_LastUpdateDate";

    using Completion = std::function<void(std::optional<pf::Data> reply)>;

    // The framed request packet, before the cipher.
    static std::string requestPacket();
    // Posts the request; the completion gets the deciphered reply, or nullopt on a transfer
    // error, an empty reply or one that does not decipher.
    static std::shared_ptr<pf::Object> GetUpdateV2(Completion completion);
    static std::shared_ptr<VellOstrelUpdateResult> ParseGetUpdateV2(const pf::Data& reply);
    // True (and stored) when the release differs from the stored one; stamps the date unless
    // the result is unreadable (which is never news).
    static bool CheckResult(const VellOstrelUpdateResult& result);
    static std::optional<std::string> GetLastUpdateUrl();
    static std::optional<double> GetLastUpdateDate();
    // The stored release is newer than the running one (major, minor, hot-fix, build in turn).
    static bool IsLastUpdateWork();
    // A link the platform may open: http(s) or the store's scheme.
    static bool isOpenableLink(const std::string& url);
};
