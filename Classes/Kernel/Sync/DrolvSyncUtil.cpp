#include "Classes/Kernel/Sync/DrolvSyncUtil.h"

#include <exception>

#include "Classes/Common/BaseLib/DrolvSync/LoginStatReq.h"
#include "Classes/Common/BaseLib/DrolvSync/LoginStatResp.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdQueryReq.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdQueryResp.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdSetReq.h"
#include "Classes/Common/BaseLib/DrolvSync/OstrelPwdSetResp.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Kernel/Sync/VellOstrelAccountPacket.h"
#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Platform/Core/Log.h"

namespace {

DROLVSYNC::AccInfo Account(const std::string& account, int accountType, const std::string& loginKey,
                           const std::string& lc) {
    DROLVSYNC::AccInfo info;
    info.accountType = accountType;
    info.account = account;
    info.loginKey = loginKey;
    info.lc = lc;
    return info;
}

template <class Req>
std::optional<pf::Data> Body(const char* function, const Req& req) {
    drolv::UniPacket packet;
    packet.servantName = "drolvsync";
    packet.funcName = function;
    packet.put("req", req);
    return VellOstrelEncipheredPacket(packet);
}

template <class Resp>
int Parse(const std::optional<pf::Data>& data) {
    int result = DrolvSyncUtil::KUnreadableReply;
    if (data) {
        try {
            drolv::UniPacket packet;
            packet.decode(data->data(), data->size());
            Resp resp;
            packet.get("resp", resp);
            result = resp.result;
        } catch (const std::exception& e) {
            pf::log::warn("sync side call reply not understood: {}", e.what());
            result = DrolvSyncUtil::KUnreadableReply;
        }
    }
    return DrolvSyncUtil::errorCodeFromDrolvResult(result);
}

}  // namespace

std::optional<pf::Data> DrolvSyncUtil::LoginStatusQueryRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
    const std::string& account, int accountType, const std::string& loginKey, const std::string& lc) {
    DROLVSYNC::LoginStatReq req;
    req.accInfo = Account(account, accountType, loginKey, lc);
    return Body("loginStatusQuery", req);
}

std::optional<pf::Data> DrolvSyncUtil::QueryOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLC(
    const std::string& account, int accountType, const std::string& loginKey, const std::string& lc) {
    DROLVSYNC::OstrelPwdQueryReq req;
    req.accInfo = Account(account, accountType, loginKey, lc);
    return Body("queryOstrelPwd", req);
}

std::optional<pf::Data>
DrolvSyncUtil::SetOstrelPasswordRequestDataWithAccountWithAccountTypeWithLoginKeyWithLCWithNewOstrelPassword(
    const std::string& account, int accountType, const std::string& loginKey, const std::string& lc,
    const std::string& newOstrelPassword) {
    const auto digest = VellOstrelCommonFunction::Md5AndLength(
        reinterpret_cast<const uint8_t*>(newOstrelPassword.data()), int(newOstrelPassword.size()));
    if (!digest) return std::nullopt;
    DROLVSYNC::OstrelPwdSetReq req;
    req.accInfo = Account(account, accountType, loginKey, lc);
    req.passwordMd5.assign(digest->begin(), digest->end());
    return Body("setOstrelPwd", req);
}

int DrolvSyncUtil::ParseLoginStatusResponse(const std::optional<pf::Data>& data) {
    return Parse<DROLVSYNC::LoginStatResp>(data);
}

int DrolvSyncUtil::ParseQueryOstrelPasswordResponse(const std::optional<pf::Data>& data) {
    return Parse<DROLVSYNC::OstrelPwdQueryResp>(data);
}

int DrolvSyncUtil::ParseSetOstrelPasswordResponse(const std::optional<pf::Data>& data) {
    return Parse<DROLVSYNC::OstrelPwdSetResp>(data);
}

int DrolvSyncUtil::errorCodeFromDrolvResult(int result) {
    switch (result) {
    case 0: return 20001;
    case 1: return 20003;
    case 2: return 20002;
    case 102: return 20004;
    case 103: return 20005;
    case 105: return 20006;
    case 107: return 20008;
    case 110: return 20007;
    default: return 20009;
    }
}
