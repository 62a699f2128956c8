#include "Classes/UI/Sync/VellOstrelSecureUtil.h"

#include <cctype>
#include <exception>

#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Report/PhoneType.h"
#include "Classes/Kernel/Report/UserInfo.h"
#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Tools/ClientVersionInfo.h"
#include "Classes/Kernel/Tools/CloudCmdPayload.h"
#include "Classes/Kernel/Tools/ServerCmdInfo.h"
#include "Classes/UI/Sync/SoftUpdateInfo.h"
#include "Classes/UI/Sync/VellOstrelUpdateResult.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/StringFormat.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Net/HttpRequest.h"

namespace {

constexpr int kProductId = 3;
constexpr int kUpdateCommand = 200;

bool isAnnouncement(int displayKind) { return displayKind == 2 || displayKind == 10; }

// Holds one posted request and hands its answer on; dropping it drops the answer.
class UpdateRequest : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    explicit UpdateRequest(VellOstrelSecureUtil::Completion completion) : completion_(std::move(completion)) {}

    void start(const pf::Data& body) {
        request_ = pf::net::HttpRequest::requestWithURL(pf::Settings::string("StatisticsServerURL"));
        request_->setRequestMethod("POST");
        request_->setTimeOutSeconds(VellOstrelSecureUtil::kTimeOutSeconds);
        request_->addRequestHeader("Connection", "close");
        request_->addRequestHeader("Content-Type", "application/vnd.syncml+wbxml");
        request_->appendPostData(body);
        request_->setDelegate(sharedAs<UpdateRequest>());
        request_->startAsynchronous();
    }
    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override {
        finish(request->responseData().empty() ? std::nullopt
                                               : VellOstrelCommonFunction::TeaDecrypt(request->responseData()));
    }
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>&) override { finish(std::nullopt); }

private:
    void finish(std::optional<pf::Data> reply) {
        auto completion = std::move(completion_);
        completion_ = {};
        if (completion) completion(std::move(reply));
    }
    VellOstrelSecureUtil::Completion completion_;
    std::shared_ptr<pf::net::HttpRequest> request_;
};

}  // namespace

std::string VellOstrelSecureUtil::requestPacket() {
    const auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
    VELLOSTREL::UserInfo user;
    user.deviceId = config.imei();
    user.productCode = config.lc();
    user.field8 = 3;
    user.version.major = config.majorVersionCode;
    user.version.minor = config.minorVersionCode;
    user.version.build = 0;
    user.deviceIdHash = config.imsi();
    user.field15 = config.buildVersionCode;
    VELLOSTREL::ClientVersionInfo client;
    client.notifyId = 7;
    client.clientVersion = 1;
    client.extContent = pf::stringWithFormat("buildno=%d&version=%d.%d&productid=%d", config.buildVersionCode,
                                             config.majorVersionCode, config.minorVersionCode, kProductId);
    drolv::UniPacket packet;
    packet.servantName = "info";
    packet.funcName = "getUpdatesV2";
    packet.put("phonetype", VELLOSTREL::PhoneType::forThisClient());
    packet.put("userinfo", user);
    packet.put("vecclient", std::vector<VELLOSTREL::ClientVersionInfo>{client});
    // The packet's encoding starts with its own length word.
    std::string framed;
    packet.encode(framed);
    return framed;
}

std::shared_ptr<pf::Object> VellOstrelSecureUtil::GetUpdateV2(Completion completion) {
    const std::string framed = requestPacket();
    const auto body = VellOstrelCommonFunction::TeaEncryptAndLength(reinterpret_cast<const uint8_t*>(framed.data()),
                                                                    int(framed.size()));
    auto request = std::make_shared<UpdateRequest>(std::move(completion));
    if (!body || body->empty()) return request;  // nothing to send: no answer comes
    request->start(*body);
    return request;
}

std::shared_ptr<VellOstrelUpdateResult> VellOstrelSecureUtil::ParseGetUpdateV2(const pf::Data& reply) {
    auto result = std::make_shared<VellOstrelUpdateResult>();
    VELLOSTREL::ServerCmdInfo info;
    try {
        drolv::UniPacket packet;
        packet.decode(reply.data(), reply.size());
        packet.get("cmdinfo", info);
    } catch (const std::exception& e) {
        pf::log::warn("update reply not understood: {}", e.what());
        result->iUpateValue = 1;
        info.infos.clear();
    }
    for (const auto& command : info.infos) {
        bool found = false;
        for (const auto& sub : command.cmds) {
            if (sub.cmd != kUpdateCommand) continue;
            VELLOSTREL::SoftUpdateInfo update;
            try {
                CloudCmdPayload(sub.payload).get("cloudcmd", update);
                found = true;
            } catch (const std::exception& e) {
                pf::log::warn("update record not understood: {}", e.what());
                result->iUpateValue = 1;
                found = false;
                update = {};
            }
            result->iUrl = update.url;
            result->iPVersion = update.version.major;
            result->iCVersion = update.version.minor;
            result->iHotfixNo = update.version.build;
            result->iBuildNo = update.buildNo;
        }
        if (isAnnouncement(command.tips.bannarPos)) {
            result->iTiptitle = command.tips.title;
            result->iTipBody = command.tips.msg;
            if (found) result->iUpateValue = command.tips.actType == 1 ? 3 : 2;
        }
    }
    return result;
}

bool VellOstrelSecureUtil::CheckResult(const VellOstrelUpdateResult& result) {
    // An unreadable reply says nothing about the release: keep the record and check again.
    if (result.iUpateValue == 1) return false;
    auto& defaults = pf::UserDefaults::standard();
    const bool same = defaults.integer(kPVersionKey) == result.iPVersion &&
                      defaults.integer(kCVersionKey) == result.iCVersion &&
                      defaults.integer(kHotfixNoKey) == result.iHotfixNo &&
                      defaults.integer(kBuildNoKey) == result.iBuildNo;
    if (!same) {
        defaults.set(kPVersionKey, int64_t(result.iPVersion));
        defaults.set(kCVersionKey, int64_t(result.iCVersion));
        defaults.set(kHotfixNoKey, int64_t(result.iHotfixNo));
        defaults.set(kBuildNoKey, int64_t(result.iBuildNo));
        defaults.set(kURLKey, result.iUrl);
    }
    defaults.set(kLastUpdateDateKey, pf::Date{pf::Clock::wallTime()});
    return !same;
}

std::optional<std::string> VellOstrelSecureUtil::GetLastUpdateUrl() {
    const std::string url = pf::UserDefaults::standard().string(kURLKey);
    if (url.empty()) return std::nullopt;
    return url;
}

std::optional<double> VellOstrelSecureUtil::GetLastUpdateDate() {
    const pf::Value date = pf::UserDefaults::standard().object(kLastUpdateDateKey);
    if (!date.isDate()) return std::nullopt;
    return date.asDate().seconds;
}

bool VellOstrelSecureUtil::IsLastUpdateWork() {
    auto& defaults = pf::UserDefaults::standard();
    const auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
    const int64_t stored[] = {defaults.integer(kPVersionKey), defaults.integer(kCVersionKey),
                              defaults.integer(kHotfixNoKey), defaults.integer(kBuildNoKey)};
    const int64_t running[] = {config.majorVersionCode, config.minorVersionCode, 0, config.buildVersionCode};
    for (size_t i = 0; i < 4; ++i)
        if (stored[i] != running[i]) return stored[i] > running[i];
    return false;
}

bool VellOstrelSecureUtil::isOpenableLink(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    for (auto& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https" || scheme == pf::Settings::string("SoftwareStoreURLScheme");
}
