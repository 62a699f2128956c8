#include "Classes/Kernel/Tools/CPushBannarUtil.h"

#include <exception>

#include "Classes/Common/BaseLib/BexilXxtea.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Dialup/ConfigUpdateUtil.h"
#include "Classes/Kernel/Report/PhoneType.h"
#include "Classes/Kernel/Report/UserInfo.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Tools/ClientVersionInfo.h"
#include "Classes/Kernel/Tools/CloudCmdPayload.h"
#include "Classes/Kernel/Tools/ImageAds.h"
#include "Classes/Kernel/Tools/ServerCmdInfo.h"
#include "Classes/Kernel/Tools/TipsCondition.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Text.h"

namespace {

constexpr int kRequestId = 3;
constexpr double kTimeOutSeconds = 10;
constexpr size_t kUrlCipherCap = 1024;

// Texts that are not UTF-8 are taken as empty.
std::string text(const std::string& s) { return pf::Text::isValidUtf8(s) ? s : std::string(); }

std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    for (size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += with.size()) s.replace(at, what.size(), with);
    return s;
}

CPushBannarCloudCmd command(const VELLOSTREL::CloudCmd& wire) {
    CPushBannarCloudCmd cmd;
    cmd.iCloudCmd = wire.cmd;
    cmd.iSeqID = wire.seqId;
    if (wire.cmd == 302) {
        VELLOSTREL::ImageAds ads;
        CloudCmdPayload(wire.payload).get("cloudcmd", ads);
        CPushBannarImageAds out;
        out.iPicUrl = replaceAll(text(ads.picUrl), "$EImageSize", "1");
        out.iLinkUrl = text(ads.linkUrl);
        out.iImgLocation = ads.imgLocation;
        out.iShowTime = ads.showTime;
        out.iTitle = text(ads.title);
        cmd.iCloudInfoqID = out;
    } else if (wire.cmd == 303) {
        VELLOSTREL::TipsCondition condition;
        CloudCmdPayload(wire.payload).get("cloudcmd", condition);
        cmd.iCloudInfoqID = CPushBannarTipsCondition{condition.useBits, condition.bitflag};
    }
    return cmd;
}

}  // namespace

std::optional<pf::Data> CPushBannarUtil::packageRequestNewPushBannar(const std::vector<CPushBannarClientVersionInfo>& infos) {
    if (infos.empty()) return std::nullopt;
    drolv::UniPacket packet;
    packet.requestId = kRequestId;
    packet.servantName = "info";
    packet.funcName = "getUpdatesV2";
    VELLOSTREL::PhoneType phone;
    VELLOSTREL::UserInfo user;
    ZrReportManager::packPhoneTypeAndUserInfoWithUserInfo(phone, user);
    user.description.clear();  // the device description belongs to the statistics reports
    std::vector<VELLOSTREL::ClientVersionInfo> clients;
    for (const auto& info : infos) {
        VELLOSTREL::ClientVersionInfo c;
        c.notifyId = info.iNoiftyID;
        c.clientVersion = info.iClientVersion;
        c.extContent = info.iExtContent;
        clients.push_back(std::move(c));
    }
    packet.put("phonetype", phone);
    packet.put("userinfo", user);
    packet.put("vecclient", clients);
    return ConfigUpdateUtil::encodeRequestData(packet);
}

std::shared_ptr<CPushBannarServerCmdInfo> CPushBannarUtil::unpackagePushBannarData(const std::optional<pf::Data>& body) {
    const auto plain = decodeResponseData(body);
    if (!plain) return nullptr;
    try {
        drolv::UniPacket packet;
        packet.decode(plain->data(), plain->size());
        VELLOSTREL::ServerCmdInfo reply;
        packet.get("cmdinfo", reply);
        if (reply.infos.empty()) return nullptr;
        auto out = std::make_shared<CPushBannarServerCmdInfo>();
        out->iNextCheckTime = reply.nextCheckTime;
        for (const auto& wire : reply.infos) {
            CPushBannarCloudInfo info;
            info.iBaseInfo = text(wire.base.baseInfo);
            info.iExcType = wire.exec.excType;
            info.ibEngross = wire.exec.engross;
            info.iValidEndTime = wire.exec.validEndTime;
            info.iExectime = wire.exec.execTime;
            info.iTipsTitle = text(wire.tips.title);
            info.iTipsMsg = text(wire.tips.msg);
            info.iBannarPos = wire.tips.bannarPos;
            info.iActType = wire.tips.actType;
            for (const auto& cmd : wire.cmds) info.iDetaiArray.push_back(command(cmd));
            out->pCmdInfoArray.push_back(std::move(info));
        }
        return out;
    } catch (const std::exception& e) {
        pf::log::warn("banner reply not understood: {}", e.what());
        return nullptr;
    }
}

std::optional<pf::Data> CPushBannarUtil::decodeResponseData(const std::optional<pf::Data>& body) {
    return ConfigUpdateUtil::decodeResponseData(body);
}

std::string CPushBannarUtil::doEncryptBannarUrl(const std::string& text, const std::string& key) {
    uint8_t out[kUrlCipherCap];
    const int n = XxteaEncryptWithLength(reinterpret_cast<const uint8_t*>(text.data()), int(text.size()),
                                         reinterpret_cast<const uint8_t*>(key.data()), int(key.size()), out,
                                         int(sizeof out));
    if (n <= 0) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < n; ++i) {
        hex += kHex[out[i] >> 4];
        hex += kHex[out[i] & 15];
    }
    return hex;
}

std::shared_ptr<pf::net::HttpRequest> CPushBannarUtil::makeRequest(const pf::Data& body) {
    auto request = pf::net::HttpRequest::requestWithURL(pf::Settings::string("StatisticsServerURL"));
    request->setRequestMethod("POST");
    request->setTimeOutSeconds(kTimeOutSeconds);
    request->addRequestHeader("Content-Type", "charset=GBK");
    request->appendPostData(body);
    return request;
}
