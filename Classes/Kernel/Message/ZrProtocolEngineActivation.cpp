// The older activation answers that set the account's identity, beside the data centre that
// keeps it.
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/PushID.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespCheckActivateCode.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/Core/NotificationCenter.h"

namespace {

void storeIdentity(int64_t uid, int64_t mobile, const std::string& pwd) {
    auto& dataCenter = ZrDataCenter::GetInstance();
    dataCenter.setUin(std::to_string(uid));
    dataCenter.setMobile(std::to_string(mobile));
    dataCenter.setPwd(pwd);
}

}  // namespace

void ZrProtocolEngine::RespPushIDLenUid(const uint8_t* body, int32_t length, int64_t uid) {
    ImProtocol::PushID push;
    push.decode(body, static_cast<size_t>(length));
    storeIdentity(uid, push.head.mid, push.password);
    ZrDataCenter::GetInstance().localizeUser();
    ImProtocol::Context::Instance().FillHead(push.head.mid);
    auto& center = pf::NotificationCenter::defaultCenter();
    center.postNotification("kLongActivateSucc");
    center.postNotification("Register_Activation_Bind_Sucess");
}

void ZrProtocolEngine::RespCheckActivateCodeLenUid(const uint8_t* body, int32_t length, int64_t uid) {
    ImProtocol::RespCheckActivateCode reply;
    reply.decode(body, static_cast<size_t>(length));
    if (reply.head.result == 0) storeIdentity(uid, reply.head.mid, reply.password);
    respEngine_.invokeFunctionForKey("ReqCheckActivateCode", std::to_string(reply.head.result));
}
