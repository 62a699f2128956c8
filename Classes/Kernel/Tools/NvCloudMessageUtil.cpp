#include "Classes/Kernel/Tools/NvCloudMessageUtil.h"

#include <exception>
#include <memory>
#include <string>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Common/Util/NvTools/DeviceDetection.h"
#include "Classes/Kernel/Dialup/ConfigUpdateUtil.h"
#include "Classes/Kernel/Report/PhoneType.h"
#include "Classes/Kernel/Report/UserInfo.h"
#include "Classes/Kernel/Tools/CategoryRequest.h"
#include "Classes/Kernel/Tools/CategoryResponse.h"
#include "Classes/Kernel/Tools/NvSmsCloudClassModel.h"
#include "Classes/Kernel/Tools/NvSmsCloudSmsContentModel.h"
#include "Classes/Kernel/Tools/SMSRequest.h"
#include "Classes/Kernel/Tools/SMSResponse.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Text.h"

namespace {

constexpr int kRequestId = 1;

// Texts that are not UTF-8 are taken as empty.
std::string text(const std::string& s) { return pf::Text::isValidUtf8(s) ? s : std::string(); }

template <class T>
pf::Data requestBody(const std::string& function, const std::string& attribute, const T& record) {
    drolv::UniPacket packet;
    packet.requestId = kRequestId;
    packet.servantName = "smscloud";
    packet.funcName = function;
    VELLOSTREL::UserInfo user;
    user.deviceId = DeviceDetection::deviceID();
    packet.put("phonetype", VELLOSTREL::PhoneType::forThisClient());
    packet.put("userinfo", user);
    packet.put(attribute, record);
    std::string framed;
    packet.encode(framed);
    std::string cipher;
    int cipherLen = 0;
    DoEncrypt(framed, int(framed.size()), cipher, cipherLen);
    return pf::Data(cipher.begin(), cipher.begin() + std::max(cipherLen, 0));
}

template <class T>
std::optional<T> reply(const std::optional<pf::Data>& body, const std::string& attribute) {
    const auto plain = ConfigUpdateUtil::decodeResponseData(body);
    if (!plain) return std::nullopt;
    try {
        drolv::UniPacket packet;
        packet.decode(plain->data(), plain->size());
        T record;
        packet.get(attribute, record);
        return record;
    } catch (const std::exception& e) {
        pf::log::warn("template cloud reply not understood: {}", e.what());
        return std::nullopt;
    }
}

}  // namespace

pf::Data NvCloudMessageUtil::requestDataForSmsCategoryWithLastVertime(int vertime) {
    VELLOSTREL::CategoryRequest request;
    request.vertime = vertime;
    return requestBody("getSmsCategory", "classreq", request);
}

pf::Data NvCloudMessageUtil::requestDataForSmsContentWithCmdIsMoreWithClassIDWithBeginIDWithVertimeWithNeedNum(
    bool more, int classID, int beginID, int vertime, int needNum) {
    VELLOSTREL::SMSRequest request;
    request.cmd = more ? 2 : 1;
    request.classID = classID;
    request.beginID = beginID;
    request.vertime = vertime;
    request.needNum = needNum;
    return requestBody("getSms", "smsreq", request);
}

std::optional<pf::Dict> NvCloudMessageUtil::responseDataForSmsCategory(const std::optional<pf::Data>& body) {
    const auto record = reply<VELLOSTREL::CategoryResponse>(body, "classout");
    if (!record) return std::nullopt;
    pf::Array classes;
    for (const auto& info : record->classes) {
        auto model = std::make_shared<NvSmsCloudClassModel>();
        model->classid = info.classid;
        model->name = text(info.name);
        model->vertime = info.vertime;
        model->recomFlag = info.recomFlag;
        if (!info.picUrl.empty()) model->picUrl = text(info.picUrl);
        classes.emplace_back(std::move(model));
    }
    return pf::Dict{{kCategoryVertime, record->vertime}, {kCategoryClasses, std::move(classes)}};
}

std::optional<pf::Dict> NvCloudMessageUtil::responseDataForSmsContent(const std::optional<pf::Data>& body) {
    const auto record = reply<VELLOSTREL::SMSResponse>(body, "smsout");
    if (!record) return std::nullopt;
    pf::Array smses;
    for (const auto& info : record->smses) {
        auto model = std::make_shared<NvSmsCloudSmsContentModel>();
        model->smsid = info.smsid;
        model->sms = NvSmsCloudSmsContentModel::smsTextFromStored(text(info.sms));
        model->star = info.star;
        smses.emplace_back(std::move(model));
    }
    return pf::Dict{{kSmsClassID, record->classID}, {kSmsVertime, record->vertime}, {kSmsInfoes, std::move(smses)}};
}
