#include "Classes/Kernel/Sync/MobileLoginUtil.h"

#include <exception>

#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Sync/LoginReq.h"
#include "Classes/Kernel/Sync/LoginResp.h"
#include "Classes/Kernel/Sync/RegReq.h"
#include "Classes/Kernel/Sync/RegResp.h"
#include "Classes/Kernel/Sync/VellOstrelAccountPacket.h"
#include "Classes/Kernel/Sync/VellOstrelClientIdCString.h"
#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VerifyReq.h"
#include "Classes/Kernel/Sync/VerifyResp.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Text.h"
#include "Platform/Net/HttpRequest.h"

namespace {

VELLOSTREL::MobileClientInfo ClientInfo(const std::string& mobile) {
    VELLOSTREL::MobileClientInfo info;
    info.clientType = 2;
    info.version = "3.0.0";
    info.lc = pf::Settings::string("VellOstrelLibraryClientCode");
    info.clientId = VellOstrelClientIdCString();
    info.mobile = mobile;
    return info;
}

template <class Req>
std::optional<pf::Data> Body(const char* function, const Req& req) {
    drolv::UniPacket packet;
    packet.requestId = 1;
    packet.servantName = "mobile";
    packet.funcName = function;
    packet.put("cinfo", req);
    return VellOstrelEncipheredPacket(packet);
}

// The reply structure under "sinfo"; false when the bytes cannot be read.
template <class Resp>
bool Read(const std::optional<pf::Data>& data, Resp& resp) {
    if (!data) return false;
    try {
        drolv::UniPacket packet;
        packet.decode(data->data(), data->size());
        packet.get("sinfo", resp);
        return true;
    } catch (const std::exception& e) {
        pf::log::warn("mobile account reply not understood: {}", e.what());
        return false;
    }
}

}  // namespace

std::optional<pf::Data> MobileLoginUtil::requestDataForMobileRegisterWithMobileNumberWithPassword(
    const std::optional<std::string>& mobileNumber, const std::optional<std::string>& password) {
    if (!mobileNumber || !password) return std::nullopt;
    VELLOSTREL::RegReq req;
    req.clientInfo = ClientInfo(*mobileNumber);
    req.password = VellOstrelMd5Hex(*password);
    req.regType = 2;
    return Body("validateMobile", req);
}

std::optional<pf::Data> MobileLoginUtil::requestDataForMobileVerifyWithMobileNumberWithVerifyCode(
    const std::optional<std::string>& mobileNumber, const std::optional<std::string>& verifyCode) {
    if (!mobileNumber || !verifyCode) return std::nullopt;
    VELLOSTREL::VerifyReq req;
    req.clientInfo = ClientInfo(*mobileNumber);
    req.verifyCode = *verifyCode;
    return Body("checkVerifyCode", req);
}

std::optional<pf::Data> MobileLoginUtil::requestDataForMobileLoginWithMobileNumberWithPassword(
    const std::optional<std::string>& mobileNumber, const std::optional<std::string>& password) {
    if (!mobileNumber || !password) return std::nullopt;
    VELLOSTREL::LoginReq req;
    req.clientInfo = ClientInfo(*mobileNumber);
    req.password = VellOstrelMd5Hex(*password);
    return Body("mobileLogin", req);
}

int MobileLoginUtil::parseMobileRegisterResponseWithData(const std::optional<pf::Data>& data) {
    VELLOSTREL::RegResp resp;
    return Read(data, resp) ? resp.result.result : KUnreadableReply;
}

int MobileLoginUtil::parseMobileVerifyResponseWithData(const std::optional<pf::Data>& data) {
    VELLOSTREL::VerifyResp resp;
    return Read(data, resp) ? resp.result.result : KUnreadableReply;
}

std::optional<pf::Dict> MobileLoginUtil::parseLoginKeyResponseWithData(const std::optional<pf::Data>& data) {
    VELLOSTREL::LoginResp resp;
    if (!Read(data, resp)) return std::nullopt;
    pf::Dict out;
    out[KCmdStr_FuncName_MobileLogin_Param_OUT_Result] = resp.result.result;
    if (pf::Text::isValidUtf8(resp.loginKey)) out[KCmdStr_FuncName_MobileLogin_Param_OUT_LoginKey] = resp.loginKey;
    return out;
}

std::optional<pf::Data> MobileLoginUtil::decodeResponseData(const std::optional<pf::Data>& body) {
    return VellOstrelCommonFunction::TeaDecrypt(body);
}

std::optional<pf::Data> MobileLoginUtil::postRequestWithData(const pf::Data& body) {
    auto request = pf::net::HttpRequest::requestWithURL(VellOstrelEngineConfigUtil().mobileLoginServerURL());
    request->setRequestMethod("POST");
    request->appendPostData(body);
    request->startSynchronous();
    if (request->error()) return std::nullopt;
    return decodeResponseData(request->responseData());
}
