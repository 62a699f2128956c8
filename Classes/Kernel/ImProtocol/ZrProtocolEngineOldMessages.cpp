// Client messages of the older protocol: voice clip parts and stored messages sent as such,
// and the rich messages and clip parts read back. Kept for the older servers; the chat itself
// goes over the newer protocol.
#include "Classes/Common/BaseLib/KirazException.h"
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ClientMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MsgItem.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/OldRequestBuilder.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqUpGrpMsg.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Files.h"

namespace {

constexpr int8_t kClipKept = 9;
constexpr int8_t kClipComplete = 8;
constexpr int8_t kClipGivenUp = 20;
constexpr int8_t kNothing = 113;
constexpr int16_t kTextKind = 5;

int64_t phone(const std::string& number) { return pf::Value(number).toInt(); }

pf::Data utf8(const std::string& s) { return pf::Data(s.begin(), s.end()); }

}  // namespace

void ZrProtocolEngine::numbersOfDirection(int32_t direction, const std::string& peer, int64_t& sender,
                                          int64_t& receiver) const {
    const int64_t own = phone(pack_->mobile().value_or(""));
    sender = receiver = 0;
    if (direction == CltMessage::kFlagSent) {
        sender = own;
        receiver = phone(peer);
    } else if (direction == CltMessage::kFlagReceived) {
        sender = phone(peer);
        receiver = own;
    }
}

int32_t ZrProtocolEngine::sendOldClientPacket(const pf::Data& packet, int32_t cmd) {
    auto& context = ImProtocol::Context::Instance();
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, ImProtocol::ClientMsg::kEncType, cmd))
        sendOldFrame(*frame, ImProtocol::ClientMsg::kPriority);
    return context.oldSeq - 1;
}

int32_t ZrProtocolEngine::SendC2CPttMessageSvridPttSeqEndPackSeqToTime(const pf::Data& audio, uint32_t svrid,
                                                                      int32_t pttSeq, bool end, int16_t packSeq,
                                                                      const std::string& to, int32_t time) {
    return sendOldClientPacket(
        ImProtocol::OldRequestBuilder::reqC2CPttMessage(ImProtocol::Context::Instance(), phone(pack_->mobile().value_or("")),
                                                        phone(to), end, packSeq, pttSeq, audio, int32_t(svrid), time),
        ImProtocol::ClientMsg::kCmd);
}

int32_t ZrProtocolEngine::SendGroupPttMessageSvridPttSeqEndPackSeqToTime(const pf::Data& audio, uint32_t svrid,
                                                                        int32_t pttSeq, bool end, int16_t packSeq,
                                                                        const std::string& to, int32_t time) {
    return sendOldClientPacket(
        ImProtocol::OldRequestBuilder::reqUpGrpPttMessage(ImProtocol::Context::Instance(), phone(to),
                                                          phone(pack_->mobile().value_or("")), end, packSeq, pttSeq,
                                                          audio, svrid, time),
        ImProtocol::ReqUpGrpMsg::kCmd);
}

int32_t ZrProtocolEngine::sendCltMessage(const CltMessage& message) {
    int64_t sender = 0;
    int64_t receiver = 0;
    numbersOfDirection(message.flag, message.mobile, sender, receiver);
    pf::Data data = utf8(message.content);
    if (message.state == kTextKind) {
        ImProtocol::MsgItem item;
        item.type = int8_t(message.contentType);
        item.data = std::move(data);
        data = ImProtocol::MsgItem::encodeList({item});
    }
    return sendOldClientPacket(
        ImProtocol::OldRequestBuilder::reqClientMsg(ImProtocol::Context::Instance(), int16_t(message.state),
                                                    int32_t(message.svrid), sender, receiver, int32_t(message.time), data),
        ImProtocol::ClientMsg::kCmd);
}

bool ZrProtocolEngine::keepClipPart(const pf::Data& item, bool restartAtZero, int32_t& clipSeq, bool& end) {
    ImProtocol::PttPart part;
    try {
        part.decode(item);
    } catch (const marsk::KirazDecodeException&) {
        return false;
    }
    clipSeq = part.pttSeq;
    end = part.end == 1;
    auto& parts = oldClipParts_[clipSeq];
    // A streamed clip that starts again replaces what was kept of it.
    if (restartAtZero && part.packSeq == 0) parts.clear();
    parts[part.packSeq] = std::move(part.audio);
    if (end) oldClipEnds_[clipSeq] = part.packSeq;
    return true;
}

std::optional<std::string> ZrProtocolEngine::writeOldClip(int32_t clipSeq) {
    const auto dir = NvFileManager::pttPath();
    std::optional<std::string> written;
    if (dir) {
        pf::Data clip{'#', '!', 'A', 'M', 'R', '\n'};
        for (const auto& [seq, audio] : oldClipParts_[clipSeq]) clip.insert(clip.end(), audio.begin(), audio.end());
        const std::string name = NvFileManager::randomFileName();
        pf::Files::createDirectories(*dir);
        if (pf::Files::writeAtomically(*dir + "/" + name + ".amr", clip)) written = name;
    }
    forgetOldClip(clipSeq);
    firstPTTSeq_ = clipSeq;
    return written;
}

void ZrProtocolEngine::forgetOldClip(int32_t clipSeq) {
    oldClipParts_.erase(clipSeq);
    oldClipEnds_.erase(clipSeq);
}

int8_t ZrProtocolEngine::PaserRichMsgTo(const pf::Data& items, pf::Value& out) {
    std::vector<ImProtocol::MsgItem> list;
    try {
        list = ImProtocol::MsgItem::decodeList(items);
    } catch (const marsk::KirazDecodeException&) {
        return kNothing;
    }
    for (const auto& item : list) {
        const std::string text(item.data.begin(), item.data.end());
        switch (item.type) {
        case 1: out = text; return 1;
        case 3: out = text; return 5;
        case 4: out = text; return 7;
        case 7: out = text; return 6;
        case ImProtocol::MsgItem::kVoicePart:
        case ImProtocol::MsgItem::kVoiceLastPart: {
            int32_t clipSeq = 0;
            bool end = false;
            if (!keepClipPart(item.data, false, clipSeq, end)) return kNothing;
            if (!end) return kClipKept;
            const auto name = writeOldClip(clipSeq);
            if (!name) return kNothing;
            out = *name;
            return kClipComplete;
        }
        default: break;
        }
    }
    return kNothing;
}

int8_t ZrProtocolEngine::PaserPttStreamToSvrid(const pf::Data& items, std::string& fileName, int32_t& clipSeq) {
    std::vector<ImProtocol::MsgItem> list;
    try {
        list = ImProtocol::MsgItem::decodeList(items);
    } catch (const marsk::KirazDecodeException&) {
        return kNothing;
    }
    if (list.empty()) return kNothing;
    int32_t seq = 0;
    bool end = false;
    if (!keepClipPart(list.front().data, true, seq, end)) return kNothing;
    const auto last = oldClipEnds_.find(seq);
    if (last == oldClipEnds_.end()) return kNothing;
    const auto& parts = oldClipParts_[seq];
    // Complete: every part from 0 to the closing one.
    const bool whole = parts.begin()->first == 0 && parts.rbegin()->first == last->second &&
                       parts.size() == size_t(last->second) + 1;
    if (whole) {
        const auto name = writeOldClip(seq);
        if (!name) return kNothing;
        fileName = *name;
        clipSeq = seq;
        return kClipComplete;
    }
    if (parts.begin()->first >= 1) {
        forgetOldClip(seq);
        return kClipGivenUp;
    }
    return kNothing;
}
