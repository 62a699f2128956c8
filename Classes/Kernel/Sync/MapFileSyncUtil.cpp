#include "Classes/Kernel/Sync/MapFileSyncUtil.h"

#include <exception>

#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Sync/CONFREQ.h"
#include "Classes/Kernel/Sync/CONFRESP.h"
#include "Classes/Kernel/Sync/VellOstrelAccountPacket.h"
#include "Classes/Kernel/Sync/VellOstrelClientIdCString.h"
#include "Platform/Core/Log.h"

std::optional<pf::Data> MapFileSyncUtil::requestDataForMapFileSyncWithUserNameWithLoginKeyWithFileNameWithFileDataWithMode(
    const std::optional<std::string>& userName, const std::optional<std::string>& loginKey,
    const std::optional<std::string>& fileName, const std::optional<pf::Data>& fileData, int mode) {
    if (!userName || !loginKey || !fileName || (mode == 1 && !fileData)) return std::nullopt;
    drolv::UniPacket packet;
    packet.requestId = 1;
    packet.servantName = "sync";
    packet.funcName = mode == 0 ? "getConf" : "saveConf";
    VELLOSTREL::CONFREQ req;
    req.userName = *userName;
    req.clientId = VellOstrelClientIdCString();
    req.loginKey = *loginKey;
    req.fileName = *fileName;
    if (mode == 1) req.fileData.assign(fileData->begin(), fileData->end());
    packet.put("req", req);
    return VellOstrelEncipheredPacket(packet);
}

std::optional<pf::Data> MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(const std::optional<pf::Data>& data) {
    if (!data) return std::nullopt;
    VELLOSTREL::CONFRESP resp;
    try {
        drolv::UniPacket packet;
        packet.decode(data->data(), data->size());
        packet.get("resp", resp);
    } catch (const std::exception& e) {
        pf::log::warn("stored file reply not understood: {}", e.what());
        return std::nullopt;
    }
    if (resp.result != 0) return std::nullopt;
    return pf::Data(resp.fileData.begin(), resp.fileData.end());
}

int MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(const std::optional<pf::Data>& data) {
    if (!data) return KUnreadableReply;
    try {
        drolv::UniPacket packet;
        packet.decode(data->data(), data->size());
        short result = 0;
        packet.get("", result);
        return result;
    } catch (const std::exception& e) {
        pf::log::warn("file store reply not understood: {}", e.what());
        return KUnreadableReply;
    }
}
