// The engine's acknowledgement of a stored message, beside the entity it reads.
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespSvrMsg.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"

void ZrProtocolEngine::respToSvrMessageToBuddy(const ZrMessageEntity& entity, const pf::Value&) {
    int64_t sender = 0;
    int64_t receiver = 0;
    numbersOfDirection(entity.flag, entity.mobile, sender, receiver);
    const pf::Data packet = ImProtocol::OldRequestBuilder::respSvrMsg(
        ImProtocol::Context::Instance(), int16_t(entity.state), int32_t(entity.svrid), sender, receiver,
        int32_t(entity.time), entity.checked);
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, ImProtocol::RespSvrMsg::kEncType,
                                                       ImProtocol::RespSvrMsg::kCmd))
        sendOldFrame(*frame, ImProtocol::RespSvrMsg::kPriority);
}
