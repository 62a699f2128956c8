#include "Classes/Kernel/Dialup/ConfigUpdateUtil.h"

#include <exception>
#include <string>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/Dialup/ConfInfo.h"
#include "Classes/Kernel/Dialup/ConfSrc.h"
#include "Classes/Kernel/Dialup/MachineInfo.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolSettings.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"

std::optional<pf::Data> ConfigUpdateUtil::requestDataForCheckConfigFile(const std::vector<ConfigInfo>& files) {
    if (files.empty()) return std::nullopt;
    drolv::UniPacket packet;
    packet.requestId = kRequestId;
    packet.servantName = "conf";
    packet.funcName = "getConfigV3";

    VELLOSTREL::MachineInfo machine;
    machine.sProductCode = std::to_string(ZrProtocolSettings::productCode());
    machine.sDeviceId = DeviceDetection::deviceID();
    machine.iField3 = 4;
    machine.stPhoneType.iType = 3;
    machine.stPhoneType.iSubType = 301;
    std::vector<VELLOSTREL::ConfInfo> infos;
    for (const ConfigInfo& f : files) {
        VELLOSTREL::ConfInfo info;
        info.sFileName = f.iFileName;
        info.sFileMd5 = f.iFileMd5;
        info.iUpdateTime = f.iUpdateTime;
        info.iInCreaseUpdateTime = f.iInCreaseUpdateTime;
        info.iUpdateType = f.iUpdateType;
        infos.push_back(info);
    }
    packet.put("machineinfo", machine);
    packet.put("vecinfo", infos);

    return encodeRequestData(packet);
}

std::optional<pf::Data> ConfigUpdateUtil::encodeRequestData(drolv::UniPacket& packet) {
    // The packet's own encoding already starts with the length word (its length + 4).
    std::string plain;
    packet.encode(plain);
    std::string cipher;
    int cipherLen = 0;
    DoEncrypt(plain, int(plain.size()), cipher, cipherLen);
    if (cipherLen <= 0) return std::nullopt;
    return pf::Data(cipher.begin(), cipher.begin() + cipherLen);
}

std::optional<pf::Data> ConfigUpdateUtil::decodeResponseData(const std::optional<pf::Data>& body) {
    if (!body || body->empty()) return std::nullopt;
    pf::Data plain(body->size());
    int plainLen = 0;
    DoDecrypt(body->data(), int(body->size()), plain.data(), plainLen);
    if (plainLen <= 0) return std::nullopt;
    plain.resize(size_t(plainLen));
    return plain;
}

void ConfigUpdateUtil::parseForCheckConfigFileWithDataCfgArray(const std::optional<pf::Data>& data,
                                                              std::vector<ConfigSrc>& sources) {
    if (!data) return;
    std::vector<VELLOSTREL::ConfSrc> reply;
    try {
        drolv::UniPacket packet;
        packet.decode(data->data(), data->size());
        packet.get("vecsrc", reply);
    } catch (const std::exception& e) {
        pf::log::warn("configuration check reply not understood: {}", e.what());
        return;
    }
    for (const VELLOSTREL::ConfSrc& s : reply) {
        ConfigSrc src;
        src.iFileName = s.sFileName;
        src.iFileMd5 = s.sFileMd5;
        src.iUpdateTime = s.iUpdateTime;
        src.iFileURL = s.sFileURL;
        src.bInCreaseUpdate = s.iInCreaseUpdate > 0;
        if (src.bInCreaseUpdate) {
            src.iInCreaseFileMd5 = s.sInCreaseFileMd5;
            src.iFileData = s.vFileData;
        }
        sources.push_back(std::move(src));
    }
}

void ConfigUpdateUtil::startAsyncRequestDataForCheckFile(const std::vector<ConfigInfo>& files) {
    std::optional<pf::Data> body = requestDataForCheckConfigFile(files);
    if (!body) return;
    // Sent from the main run loop, whichever thread asks: that is where the reply arrives.
    auto self = sharedAs<ConfigUpdateUtil>();
    pf::RunLoop::main().post([self, body = std::move(*body)] {
        self->request_ = pf::net::HttpRequest::requestWithURL(pf::Settings::string("ConfigServerURL"));
        self->request_->setDelegate(self);
        self->request_->appendPostData(body);
        self->request_->startAsynchronous();
    });
}

void ConfigUpdateUtil::requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) {
    request_.reset();
    const std::optional<pf::Data> data = decodeResponseData(request->responseData());
    if (auto delegate = getDataDelegate()) delegate->notifyGetData(data);
}

void ConfigUpdateUtil::requestFailed(const std::shared_ptr<pf::net::HttpRequest>& /*request*/) {
    request_.reset();
    pf::log::info("configuration check failed");
}
