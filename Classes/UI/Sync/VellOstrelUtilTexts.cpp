// The texts of login and sync results; each looked up in the localisation tables under itself.
#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"
#include "Classes/UI/Sync/VellOstrelUtil.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/StringFormat.h"

namespace {

std::string text(const char* key, int32_t code) {
    return pf::stringWithFormat(pf::Bundle::localizedString(key), code);
}

// The side's title, then "添加:%d " and its kin for the counters above zero; used as they stand.
std::string changes(const char* side, int32_t added, int32_t modified, int32_t deleted) {
    std::string out = side;
    if (added > 0) out += pf::stringWithFormat("添加:%d ", added);
    if (modified > 0) out += pf::stringWithFormat("修改:%d ", modified);
    if (deleted > 0) out += pf::stringWithFormat("删除:%d ", deleted);
    return out;
}

}  // namespace

std::string VellOstrelUtil::loginFailedReason(int32_t code) {
    switch (code) {
    case 0: return text("登录成功", code);
    case 1:
    case 2: return text("网络错误,请检查网络是否连通.", code);
    case 18:
    case 203:
    case 205:
    case 210: return text("帐号密码有误,再试下吧", code);
    case 19:
    case 20:
    case 21:
    case 32:
    case 33:
    case 37:
    case 40:
    case 41:
    case 102:
    case 103:
    case 202:
    case 204:
    case 207:
    case 208: return text("登录失败,请重试\n错误码:%d", code);
    case 101: return text("需要验证码安全确认", code);
    case 201: return text("登录失败,请重试", code);
    case 206: return text("为确保帐号安全,请重新登录", code);
    case 209: return text("验证码错误", code);
    case 254:
    case 255: return text("系统维护,暂时无法连接，请稍后再试。", code);
    case 1001: return text("非白名单,谢谢你支持关心Vell新业务", code);
    case 1003: return text("需要通讯录密码安全确认", code);
    case 1004: return text("通讯录密码错误", code);
    default: return text("未知错误,错误码:%d", code);
    }
}

std::string VellOstrelUtil::syncFailedReason(int32_t code) {
    switch (code) {
    case 1:
    case 2: return text("网络错误,请检查网络是否连通.", code);
    case -33006: return text("本地空间不足", code);
    case -33005: return text("VCard格式不匹配", code);
    case -32220: return text("服务器空间已满", code);
    case -32217:
    case -32215: return text("认证失败", code);
    case -32213:
    case -32212: return text("本地map文件损坏", code);
    default: return text("未知错误:错误码%d", code);
    }
}

std::string VellOstrelUtil::syncResultMessageWithStaticsIsBackup(const VellOstrelEngineSyncStatics& s,
                                                                  bool isBackup) {
    if (s.clientAdd + s.clientMdf + s.clientDel >= 1) return changes("本地联系人", s.clientAdd, s.clientMdf, s.clientDel);
    if (s.serverAdd + s.serverMdf + s.serverDel >= 1) return changes("云端联系人", s.serverAdd, s.serverMdf, s.serverDel);
    return pf::Bundle::localizedString(isBackup ? "您的本地联系人已全部备份,云端无更新." : "您的本地联系人无更新.");
}
