#include "Classes/Kernel/Message/ZrMessageEntity.h"

#include <mutex>

#include "Classes/Common/Extension/ObrImagePool.h"
#include "Classes/Common/Util/NvTools/ImageManager.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Common/Util/NvTools/TimeUtils.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/VellChatTipsContent.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/StringFormat.h"

namespace {

pf::Value optionalText(const std::optional<std::string>& text) { return text ? pf::Value(*text) : pf::Value(); }

std::optional<std::string> decodeOptionalText(const pf::KeyedUnarchiver& coder, const char* key) {
    const pf::Value v = coder.decode(key);
    if (!v.isString()) return std::nullopt;
    return v.asString();
}

}  // namespace

std::shared_ptr<ZrMessageEntity> ZrMessageEntity::initWithUseNecessaryInfoTypePeerTelStateFlag(
    const std::string& content, int type, const std::string& peer, int state, int flag) {
    auto m = std::make_shared<ZrMessageEntity>();
    m->flag = flag;
    m->mobile = peer;
    m->svrid = ZrDataCenter::GetInstance().svrid();
    m->content = content;
    m->time = TimeUtils::GetCurUtcTime();
    m->state = state;
    m->contentType = type;
    return m;
}

void ZrMessageEntity::registerArchiveClass() {
    static std::once_flag once;
    std::call_once(once, [] { pf::KeyedUnarchiver::registerClass<ZrMessageEntity>(kArchiveClassName); });
}

ZrMessageEntity::~ZrMessageEntity() { ImageManager::sharedManager().cancel(this); }

int ZrMessageEntity::EntityCompare(const ZrMessageEntity& other) const {
    if (time > other.time) return -1;
    if (time < other.time) return 1;
    return 0;
}

bool ZrMessageEntity::isEqual(const ZrMessageEntity& other) const {
    if (svrid != other.svrid || flag != other.flag) return false;
    if (groupid.has_value() != other.groupid.has_value()) return false;
    if (groupid && *groupid != *other.groupid) return false;
    return mobile == other.mobile;
}

std::shared_ptr<ZrMessageEntity> ZrMessageEntity::copy() const {
    auto c = std::make_shared<ZrMessageEntity>();
    // Only the message itself is carried over; the sending bookkeeping starts from nothing.
    c->resendStartFrame = 0;
    c->isFristSend = false;
    c->packSeq = 0;
    c->groupid = groupid;
    c->mobile = mobile;
    c->content = content;
    c->msgId = msgId;
    c->time = time;
    c->svrid = svrid;
    c->state = state;
    c->flag = flag;
    c->playstate = playstate;
    c->type = type;
    c->contentType = contentType;
    c->formatedTime = formatedTime;
    c->actionState = actionState;
    c->sendPacks = sendPacks;
    c->totalPacks = totalPacks;
    c->pttRecordLen = pttRecordLen;
    if (parseResult) c->parseResult = std::make_shared<EmotionParseResult>(*parseResult);
    return c;
}

std::string ZrMessageEntity::description() const {
    return pf::stringWithFormat("%p:svrId = %lld, mobile = %@, groupId = %@, content = %@, time = %f, totalPacks = %d, "
                                "sendPacks = %d",
                                int64_t(reinterpret_cast<uintptr_t>(this)), svrid, mobile, optionalText(groupid),
                                content, time, int64_t(totalPacks), int64_t(sendPacks));
}

std::string ZrMessageEntity::getShowContent() const {
    switch (contentType) {
        case kTypePicture: return "[图片]";
        case kTypePenDraw: return "[手写]";
        case kTypeVoice: return "[语音]";
        case kTypePersonCard: return "[个人名片]";
        case kTypeExchangeNotice: return VellChatTipsContent::getRealTipsContentMessage(*this);
        default: return content;
    }
}

std::optional<std::string> ZrMessageEntity::mediaPath(const std::optional<std::string>& folder,
                                                      const char* extension) const {
    if (!folder || !NvFileManager::isSafeComponent(content)) return std::nullopt;
    return *folder + "/" + content + "." + extension;
}

std::shared_ptr<pf::gfx::Image> ZrMessageEntity::getImage(bool full) const {
    std::optional<std::string> path;
    if (contentType == kTypePicture)
        path = mediaPath(full ? NvFileManager::fullImagePath() : NvFileManager::thumbImagePath(), "png");
    else if (contentType == kTypePenDraw)
        path = mediaPath(NvFileManager::penDrawPath(), "png");
    if (!path) return nullptr;
    // A full picture is many megabytes: its viewer holds it while shown, the pool never keeps it.
    return ObrImagePool::defaultPool().loadImageByPathUsePool(*path, !full);
}

std::optional<std::string> ZrMessageEntity::bigImageDownloadPath() const {
    return mediaPath(NvFileManager::fullImagePath(), "data");
}

void ZrMessageEntity::NotifyMessageState() {
    pf::NotificationCenter::defaultCenter().postNotification("kChatView_StateMessage",
                                                             pf::Value(sharedAs<ZrMessageEntity>()));
}

void ZrMessageEntity::NotifySendNewMessage() {
    auto self = sharedAs<ZrMessageEntity>();
    pf::NotificationCenter::defaultCenter().postNotification("kMessageList_NewMessage", pf::Value(self));
    pf::NotificationCenter::defaultCenter().postNotification("kChatView_NewMessage", pf::Value(self));
}

void ZrMessageEntity::encodeWithCoder(pf::KeyedArchiver& coder) const {
    coder.encode("groupid", optionalText(groupid));
    coder.encode("mobile", pf::Value(mobile));
    coder.encode("content", pf::Value(content));
    coder.encode("msgId", pf::Value(msgId));
    coder.encode("svrId", pf::Value(svrid));
    coder.encode("playstate", pf::Value(playstate));
    coder.encode("flag", pf::Value(flag));
    coder.encode("state", pf::Value(state));
    coder.encode("time", pf::Value(time));
    coder.encode("type", pf::Value(type));
    coder.encode("cType", pf::Value(contentType));
    coder.encode("fileKey", pf::Value(fileKey));
    coder.encode("_MSG_TYPE", pf::Value(MSG_TYPE));
    coder.encode("resendStartFrame", pf::Value(int(resendStartFrame)));
    coder.encode("isFristSend", pf::Value(isFristSend));
    coder.encode("_packSeq", pf::Value(packSeq));
    coder.encode("_seqNum", pf::Value(seqNum));
}

bool ZrMessageEntity::initWithCoder(const pf::KeyedUnarchiver& coder) {
    groupid = decodeOptionalText(coder, "groupid");
    mobile = coder.decodeString("mobile");
    content = coder.decodeString("content");
    msgId = int32_t(coder.decodeInt("msgId"));
    svrid = coder.decodeInt("svrId");
    playstate = int32_t(coder.decodeInt("playstate"));
    flag = int32_t(coder.decodeInt("flag"));
    state = int32_t(coder.decodeInt("state"));
    time = coder.decodeDouble("time");
    type = coder.decodeBool("type");
    contentType = int(uint8_t(coder.decodeInt("cType")));
    fileKey = coder.decodeString("fileKey");
    MSG_TYPE = int32_t(coder.decodeInt("_MSG_TYPE"));
    resendStartFrame = int16_t(coder.decodeInt("resendStartFrame"));
    isFristSend = coder.decodeBool("isFristSend");
    packSeq = int32_t(coder.decodeInt("_packSeq"));
    seqNum = int32_t(coder.decodeInt("_seqNum"));
    return true;
}
