#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"

#include <functional>

#include "Classes/Kernel/ImProtocol/OldProtocol/ClientMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/DownFilePost.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MsgItem.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/PttPart.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqBindMID.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqDownLoadFile.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqHello.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqLoadBusinessCard.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpGrpMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpLoadFile.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespSvrMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/UpFileKey.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/VerifyCode.h"
#include "Classes/Kernel/Report/SUIKey.h"

namespace ImProtocol {

namespace {

pf::Data encoded(const OldBody& record) {
    pf::Data out;
    record.encode(out);
    return out;
}

pf::Data textBytes(const std::string& s) { return pf::Data(s.begin(), s.end()); }

// No number gives no MID.
int64_t midOf(int64_t phone) { return phone == 0 ? 0 : PhoneToMid(phone); }

}  // namespace

pf::Data OldRequestBuilder::reqHello(const Context& context) {
    ReqHello hello;
    hello.head = context.reqHead;
    return encoded(hello);
}

pf::Data OldRequestBuilder::reqActivateCode(Context& context, int64_t phone, int32_t clientCode) {
    context.reqHead.kind = Context::kHeadVersion;
    context.reqHead.mid = PhoneToMid(phone);
    VerifyCode request;
    request.head = context.reqHead;
    request.productCode = clientCode;
    return encoded(request);
}

pf::Data OldRequestBuilder::reqCheckActivateCode(Context& context, int64_t phone, const std::string& code) {
    context.reqHead.kind = Context::kHeadVersion;
    context.reqHead.mid = PhoneToMid(phone);
    ReqBindMID request;
    request.head = context.reqHead;
    request.code = code;
    return encoded(request);
}

pf::Data OldRequestBuilder::reqClientMsg(const Context& context, int16_t kind, int32_t svrId, int64_t senderPhone,
                                         int64_t receiverPhone, int32_t time, const pf::Data& data) {
    ClientMsg request;
    request.head = context.reqHead;
    request.msg.kind = kind;
    request.msg.svrId = svrId;
    request.msg.sender = midOf(senderPhone);
    request.msg.receiver = midOf(receiverPhone);
    request.msg.time = time;
    request.msg.items = data;
    return encoded(request);
}

pf::Data OldRequestBuilder::respSvrMsg(const Context& context, int16_t state, int32_t svrId, int64_t senderPhone,
                                       int64_t receiverPhone, int32_t time, bool checked) {
    RespSvrMsg reply;
    reply.head.kind = Context::kHeadVersion;
    reply.head.mid = context.reqHead.mid;
    reply.head.result = checked ? 1 : 0;
    reply.msg.kind = state;
    reply.msg.svrId = svrId;
    reply.msg.sender = midOf(senderPhone);
    reply.msg.receiver = midOf(receiverPhone);
    reply.msg.time = time;
    return encoded(reply);
}

pf::Data OldRequestBuilder::reqC2CPttMessage(const Context& context, int64_t ownPhone, int64_t toPhone, bool end,
                                             int16_t partSeq, int32_t clipSeq, const pf::Data& audio, int32_t svrId,
                                             int32_t time) {
    PttPart part;
    part.pttSeq = clipSeq;
    part.end = end ? 1 : 0;
    part.packSeq = partSeq;
    part.audio = audio;
    return reqClientMsg(context, 8, svrId, ownPhone, toPhone, time, MsgItem::encodeList({MsgItem::voiceClip(part)}));
}

pf::Data OldRequestBuilder::reqUpGrpPttMessage(Context& context, int64_t groupId, int64_t ownPhone, bool end,
                                               int16_t partSeq, int32_t clipSeq, const pf::Data& audio,
                                               uint32_t svrId, int32_t time) {
    context.takeGroupSequence();
    PttPart part;
    part.pttSeq = clipSeq;
    part.end = end ? 1 : 0;
    part.packSeq = partSeq;
    part.audio = audio;
    ReqUpGrpMsg request;
    request.head = context.groupHead;
    request.msg.kind = 8;
    request.msg.svrId = svrId;
    int64_t sender = ownPhone;
    PhoneToTypedMid(sender);
    request.msg.sender = sender;
    request.msg.group = groupId;
    request.msg.time = time;
    request.msg.items = MsgItem::encodeList({MsgItem::voiceClip(part)});
    return encoded(request);
}

pf::Data OldRequestBuilder::reqLoadBusinessCard(const Context& context, int64_t ownerPhone, int32_t stamp) {
    ReqLoadBusinessCard request;
    request.head = context.reqHead;
    request.owner = PhoneToMid(ownerPhone);
    request.dataTime = stamp;
    return encoded(request);
}

pf::Data OldRequestBuilder::reqUpLoadFile(const Context& context, int64_t toPhone, int16_t type, int64_t groupId) {
    ReqUpLoadFile request;
    request.head = context.reqHead;
    request.toMid = PhoneToMid(toPhone);
    request.type = type;
    request.toGroup = groupId;
    return encoded(request);
}

pf::Data OldRequestBuilder::reqDownLoadFile(const Context& context, int64_t fromPhone, int16_t type,
                                            const std::string& fileKey, int64_t groupId) {
    ReqDownLoadFile request;
    request.head = context.reqHead;
    request.peerMid = PhoneToMid(fromPhone);
    request.type = type;
    request.fileKey = fileKey;
    request.group = groupId;
    return encoded(request);
}

pf::Data OldRequestBuilder::upFileKey(int64_t ownPhone, int64_t toPhone, int64_t groupId, int16_t type,
                                      int64_t sessionKey) {
    UpFileKey record;
    record.ownMobile = ownPhone;
    record.targetMid = PhoneToMid(groupId ? groupId : toPhone);
    record.fileType = type;
    record.sessionKey = sessionKey;
    return encoded(record);
}

pf::Data OldRequestBuilder::downFilePost(int64_t firstPhone, int64_t appId, const std::string& fileKey,
                                         const std::string& sessionKey, int16_t picSize) {
    DownFilePost record;
    record.mid = PhoneToMid(firstPhone);
    record.appId = appId;
    record.fileKey = textBytes(fileKey);
    record.sessionKey = textBytes(sessionKey);
    record.picSize = picSize;
    return encoded(record);
}

VELLOSTREL::SUIKey OldRequestBuilder::clientInfo(int32_t clientCode, const std::string& deviceId,
                                                 const std::string& serverAddress, const std::string& ownMobile) {
    VELLOSTREL::SUIKey info;
    info.productCode = std::to_string(clientCode);
    info.productName = "BREVIX";
    info.version = "1";
    info.deviceId = deviceId;
    info.deviceIdHash = std::to_string(std::hash<std::string>{}(deviceId));
    info.field5 = "10000";
    info.serverAddress = serverAddress;
    info.platform = 3;
    info.osName = "ios4";
    info.maker = "apple";
    info.screen = "320*480, 256";
    info.mobile = ownMobile.empty() ? "10000000000" : ownMobile;
    return info;
}

}  // namespace ImProtocol
