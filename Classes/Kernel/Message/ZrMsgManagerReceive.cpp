// Received chat messages: texts, tips, card exchanges and media reassembled from packets.
#include "Classes/Common/Extension/NvZipArchive.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Chat/PenDrawHelper.h"
#include "Classes/Kernel/Chat/StringEmotion.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/Message/BusinessCardDtoSig.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Message/ZrGroupManager.h"
#include "Classes/Kernel/Message/ZrMessageEntity.h"
#include "Classes/Kernel/Message/ZrMsgManager.h"
#include "Classes/Kernel/Voip/VoipSessionManager.h"
#include "Classes/Kernel/ZrKernelScreens.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Graphics/Image.h"

namespace {

constexpr int kStateReceiving = 17;
constexpr int kStateSeen = 11;
constexpr int kStateUnread = 1;
constexpr size_t kPluginNumberLength = 3;

std::string text(const pf::Value& v) {
    if (v.isData()) return std::string(v.asData().begin(), v.asData().end());
    return v.toString();
}

void post(const char* name, const ZrMsgManager::Entity& e) {
    pf::NotificationCenter::defaultCenter().postNotification(name, pf::Value(e));
}

// Whether the store took a received message; one it did not stays in the push cache.
bool stored(bool taken, const ZrMsgManager::Entity& e) {
    if (taken) return true;
    pf::log::warn("received message {} was not stored; it stays in the push cache", e->svrid);
    ZrProtocolEngine::GetInstance().pushNotStored();
    return false;
}

// A one-to-one message from a short number is for a plug-in.
bool fromPlugin(const ZrMessageEntity& e) { return !e.groupid && e.mobile.size() <= kPluginNumberLength; }

// Writes a media file, making its folder when the account's folders are not there yet.
void writeMedia(const NvFileManager::Path& dir, const std::string& name, const pf::Data& data) {
    if (!dir) return;
    pf::Files::createDirectories(*dir);
    pf::Files::writeAtomically(*dir + "/" + name, data);
}

// The stream carries the sender's full picture: it is kept as the full picture, and the chat's
// thumbnail is made of it in the sender's thumbnail box (shown a point a pixel, it stands as
// large as the sender's own). Bytes that are no readable picture stay as they came.
void savePicture(const std::string& key, const pf::Data& data) {
    constexpr double kThumbnailSide = 120;
    const auto thumbs = NvFileManager::thumbImagePath();
    const auto picture = pf::gfx::Image::imageWithData(data);
    if (!picture || !thumbs) return writeMedia(thumbs, key + ".png", data);
    writeMedia(NvFileManager::fullImagePath(), key + ".png", data);
    pf::Files::createDirectories(*thumbs);
    ZrMessageEntity::transformImageWidthHeightPath(*picture, kThumbnailSide, kThumbnailSide, *thumbs + "/" + key + ".png");
}

ZrMsgManager::Entity entityFrom(const pf::Value& m) {
    auto e = std::make_shared<ZrMessageEntity>();
    e->MSG_TYPE = int32_t(m["msgType"].toInt());
    e->svrid = m["svrId"].toInt();
    e->time = m["time"].toDouble();
    e->mobile = m["mobile"].toString();
    e->flag = ZrMessageEntity::kFlagReceived;
    if (m["groupid"].isString()) e->groupid = m["groupid"].asString();
    if (!m["cType"].isNull()) e->contentType = int(m["cType"].toInt());
    if (!m["playstate"].isNull()) e->playstate = int32_t(m["playstate"].toInt());
    if (m["content"].isString()) e->content = m["content"].asString();
    return e;
}

int contentTypeOfStream(int64_t kind) {
    switch (kind) {
    case 1: return ZrMessageEntity::kTypeVoice;
    case 2: return ZrMessageEntity::kTypePicture;
    case 3: return ZrMessageEntity::kTypePenDraw;
    case 4: return ZrMessageEntity::kTypePlugin;
    default: return 0;
    }
}

}  // namespace

bool ZrMsgManager::checkIsAvatar(const std::string& t) { return StringEmotion::isAvatarEmotion(t); }

void ZrMsgManager::didSCPushMsgWithError(const pf::Value& push, const pf::Error* error) {
    if (error || !push["messageEntity"].isDict()) return;
    Entity e = entityFrom(push["messageEntity"]);
    const pf::Value& content = push["content"];
    // A message of a group the user does not know yet asks for that group.
    if (e->groupid && e->MSG_TYPE != 3) ZrGroupManager::GetInstance().AddGroupNodeSelfCreate(*e->groupid, false);
    switch (e->MSG_TYPE) {
    case 1:
        e->contentType = ZrMessageEntity::kTypeText;
        e->content = text(content);
        if (handleTextMsg(e)) notifyFirstMessage();
        break;
    case 2:
        if (content.isDict()) handleStreamMsgContent(e, content.asDict());
        break;
    case 5:
        if (e->contentType == ZrMessageEntity::kTypePock && !content.isNull()) {
            e->content = text(content);
            handleTipsMsg(e);
        } else if (e->contentType == ZrMessageEntity::kTypeExchange) {
            handleExchangeMsg(e);
        }
        break;
    case 6:
        BusinessCardDtoSig::GetInstance().updataFriendChange(pf::Dict{{"idInfo", push["idInfo"]}, {"sig", push["sig"]}});
        break;
    default: break;
    }
}

int ZrMsgManager::receivedState(const Entity& e) const {
    // The application also sends the receipt of a message of the open one-to-one chat.
    return ZrKernelScreens::GetInstance().IsPeerChatController(e) ? kStateSeen : kStateUnread;
}

bool ZrMsgManager::isNewMessage(const Entity& e) const { return !ZrDataCenter::GetInstance().checkMessage(e); }

bool ZrMsgManager::handleTextMsg(const Entity& e) {
    if (!isNewMessage(e)) return true;
    e->contentType = checkIsAvatar(e->content) ? ZrMessageEntity::kTypeAvatarEmotion : ZrMessageEntity::kTypeText;
    if (fromPlugin(*e)) {
        post("kPlugin_newMessage", e);
        return true;
    }
    e->state = receivedState(e);
    auto& dc = ZrDataCenter::GetInstance();
    if (!stored(dc.insertMessage(e), e)) return false;
    dc.saveINMsgSvrid(e);
    onDownloadNewMessageBack(e);
    return true;
}

bool ZrMsgManager::handleTipsMsg(const Entity& e) {
    if (!isNewMessage(e)) return true;
    e->state = receivedState(e);
    auto& dc = ZrDataCenter::GetInstance();
    if (!stored(dc.insertMessage(e), e)) return false;
    dc.saveINMsgSvrid(e);
    onDownloadNewMessageBack(e);
    return true;
}

bool ZrMsgManager::handleExchangeMsg(const Entity& e) {
    if (!isNewMessage(e)) return true;
    auto& dc = ZrDataCenter::GetInstance();
    e->contentType = ZrMessageEntity::kTypeExchange;
    dc.SetExchangeMessageInvalide(e->mobile);
    e->state = receivedState(e);
    if (!stored(dc.insertMessage(e), e)) return false;
    dc.saveINMsgSvrid(e);
    onDownloadNewMessageBack(e);
    checkAndSendPersonCardMessage(e);
    return true;
}

void ZrMsgManager::checkAndSendPersonCardMessage(const Entity& e) {
    if (e->contentType != ZrMessageEntity::kTypeExchange || (e->playstate != 1 && e->playstate != 2)) return;
    auto& dc = ZrDataCenter::GetInstance();
    auto note = std::make_shared<ZrMessageEntity>();
    note->flag = ZrMessageEntity::kFlagReceived;
    note->mobile = e->mobile;
    note->svrid = dc.svrid();
    note->state = 47;
    note->contentType = ZrMessageEntity::kTypePersonCard;
    note->time = e->time + 1;
    // The exchange itself is stored: a note the store does not take is only said.
    if (!dc.insertMessage(note)) {
        pf::log::warn("the card note of received message {} was not stored", e->svrid);
        return;
    }
    dc.saveINMsgSvrid(note);
    post("kChatView_NewMessage", note);
}

void ZrMsgManager::handleStreamMsgContent(const Entity& e, const pf::Dict& stream) {
    const std::string key = std::to_string(e->svrid);
    e->content = key;
    const auto at = [&stream](const char* k) -> const pf::Value& {
        const auto it = stream.find(k);
        return it == stream.end() ? pf::nullValue() : it->second;
    };
    auto& engine = ZrProtocolEngine::GetInstance();
    const int type = contentTypeOfStream(at("STM_TYPE").toInt());
    const auto seq = int32_t(at("packSeq").toInt());
    auto found = streamMsg_.find(key);
    if (type == 0 || seq == 0) {
        if (found == streamMsg_.end()) engine.releaseHeldStream(e->svrid);
        return;
    }
    e->contentType = type;
    auto& dc = ZrDataCenter::GetInstance();
    if (seq == 1 && found == streamMsg_.end()) {
        if (dc.checkMessage(e)) {
            // Known: dropped, unless its packets were still arriving when the last run ended.
            if (!dc.isReceiveingStateMessage(e)) return engine.releaseHeldStream(e->svrid);
        } else if (type != ZrMessageEntity::kTypePlugin) {
            e->state = kStateReceiving;
            if (!stored(dc.insertMessage(e), e)) return;
            dc.saveINMsgSvrid(e);
            post("kChatView_NewMessage", e);
        }
        found = streamMsg_.emplace(key, StreamEntry{e, {}, 0}).first;
    }
    if (found == streamMsg_.end()) return engine.releaseHeldStream(e->svrid);
    StreamEntry& entry = found->second;
    const pf::Value& data = at("data");
    entry.packets.emplace(seq, data.isData() ? data.asData() : pf::Data{});
    entry.lastPacket = pf::Clock::monotonic();
    const int64_t count = at("packNum").toInt();
    if (count < 1) return;
    // Numbers outside 1 to the count belong to no packet: they must neither stand in for a
    // missing one nor reach the file.
    std::erase_if(entry.packets, [count](const auto& packet) { return packet.first < 1 || packet.first > count; });
    if (int64_t(entry.packets.size()) != count) return;
    const std::string fileKey = at("fileKey").toString();
    const std::string picUrl = at("picUrl").toString();
    if (type == ZrMessageEntity::kTypePicture && !fileKey.empty() && !picUrl.empty())
        dc.insertPicsInfo(pf::Dict{{"entity", pf::Value(entry.entity)}, {"url", picUrl}, {"filekey", fileKey}});
    streamReceiveOver(key);
}

void ZrMsgManager::streamReceiveOver(const std::string& key) {
    const auto found = streamMsg_.find(key);
    if (found == streamMsg_.end()) return;
    Entity e = found->second.entity;
    pf::Data buffer;
    buffer.reserve(1000);
    for (const auto& [seq, bytes] : found->second.packets) buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    e->state = receivedState(e);
    bool announce = !fromPlugin(*e);
    switch (e->contentType) {
    case ZrMessageEntity::kTypePicture: savePicture(key, buffer); break;
    case ZrMessageEntity::kTypeVoice: {
        pf::Data clip{'#', '!', 'A', 'M', 'R', '\n'};
        clip.insert(clip.end(), buffer.begin(), buffer.end());
        writeMedia(NvFileManager::pttPath(), key + ".amr", clip);
        break;
    }
    case ZrMessageEntity::kTypePenDraw: handlePenDrawMessagePendrawData(e, buffer); break;
    case ZrMessageEntity::kTypePlugin:
        handlePluginMessagePluginData(e, buffer);
        announce = false;
        break;
    default: break;
    }
    if (announce) {
        auto& dc = ZrDataCenter::GetInstance();
        // Not taken: the packets stay held and the last one comes again.
        if (!stored(e->groupid ? dc.setMessageStateMobileGroupState(e->svrid, e->mobile, *e->groupid, e->state)
                               : dc.setMessageStateMobileState(e->svrid, e->mobile, e->state),
                    e))
            return;
        if (e->contentType == ZrMessageEntity::kTypeVoice && VoipSessionManager::getInstance()._voipStatus() == 0)
            post("kChatView_PlayPttMessage", e);
        onDownloadNewMessageBack(e);
        notifyFirstMessage();
    }
    endStream(key);
}

void ZrMsgManager::endStream(const std::string& key) {
    const auto found = streamMsg_.find(key);
    if (found == streamMsg_.end()) return;
    const int64_t svrid = found->second.entity->svrid;
    streamMsg_.erase(found);
    ZrProtocolEngine::GetInstance().releaseHeldStream(svrid);
}

void ZrMsgManager::dropIdleStreams() {
    const double now = pf::Clock::monotonic();
    std::vector<std::string> idle;
    for (const auto& [key, entry] : streamMsg_)
        if (now - entry.lastPacket >= kStreamIdleSeconds) idle.push_back(key);
    for (const auto& key : idle) endStream(key);
}

void ZrMsgManager::handlePenDrawMessagePendrawData(const Entity& e, const pf::Data& data) {
    pf::Data plain;
    NvZipArchive::UnZipSrcDataDest(data, plain);
    if (plain.empty()) {
        e->state = 0;
        return;
    }
    std::vector<std::shared_ptr<PenDrawItem>> items;
    std::vector<pf::Data> glyphs;
    const int kind = ZrEngine::GetInstance().genPenDrawMsgWithDataOutArray(plain, items, glyphs);
    bool drawn = false;
    if (kind == 2 && !items.empty()) drawn = PenDrawHelper::savePenDrawWithPathDataToFileWithName(items, e->content);
    else if (kind == 1 && !glyphs.empty()) drawn = PenDrawHelper::savePenWriteWithPathDataToFileWithName(glyphs, e->content);
    if (!drawn) e->state = 0;
}

void ZrMsgManager::handlePluginMessagePluginData(const Entity& e, const pf::Data& data) {
    if (data.empty()) return;
    e->content = NvFileManager::randomFileName();
    writeMedia(NvFileManager::pluginPath(), e->content + ".zip", data);
    post("kPlugin_newMessage", e);
}

void ZrMsgManager::onDownloadNewMessageBack(const Entity& e) {
    if (shouldPlay_) {
        ZrDataCenter::GetInstance().playSoundIn();
        shouldPlay_ = false;
        ringTimer_ = pf::Timer::scheduled(kSoundPause, [this](pf::Timer&) { RingCallBack(); });
    }
    post("kMessageList_NewMessage", e);
    const int t = e->contentType;
    const bool media = t == ZrMessageEntity::kTypeVoice || t == ZrMessageEntity::kTypePicture ||
                       t == ZrMessageEntity::kTypePenDraw;
    post(media ? "kChatView_StateMessage" : "kChatView_NewMessage", e);
}

void ZrMsgManager::notifyFirstMessage() {
    if (!isFirstMsg_) return;
    isFirstMsg_ = false;
    pf::NotificationCenter::defaultCenter().postNotification("getOffLineMsgNotify", pf::Value(2));
}
