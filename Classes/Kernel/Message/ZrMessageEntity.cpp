#include "Classes/Kernel/Message/ZrMessageEntity.h"

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/Core/Clock.h"

std::shared_ptr<ZrMessageEntity> ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
    const std::string& content, int type, const std::string& peer, int state, int flag) {
    auto m = std::make_shared<ZrMessageEntity>();
    m->content = content;
    m->contentType = type;
    m->mobile = peer;
    m->state = state;
    m->flag = flag;
    m->svrid = ZrDataCenter::GetInstance().svrid();
    m->time = pf::Clock::wallTime();
    return m;
}

void ZrMessageEntity::sendPockHead() {
    if (contentType != kTypePock) return;
    pf::Dict arg;
    arg["entity"] = pf::Value(sharedAs<ZrMessageEntity>());
    arg["MSG_TYPE"] = 5;
    ZrProtocolEngine::GetInstance().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSSendMsg", pf::Value(arg), {});
}
