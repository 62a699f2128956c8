// Older requests of the friend list, batch cards, number matching and bumps.
#include <map>

#include "Classes/Kernel/ImProtocol/OldProtocol/BumpCard.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MidCodec.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqAddFriend.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqBumpForOtherConfirm.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqBumpForOtherMID.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqDelFriend.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqGetBatchInfo.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqGetFriend.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqMIDMatch.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/ReqMIDMatchNew.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"

namespace {

ImProtocol::Context& context() { return ImProtocol::Context::Instance(); }

}  // namespace

int32_t ZrProtocolEngine::sendOldRecord(const ImProtocol::OldBody& record, int32_t encType, int32_t cmd,
                                        int32_t priority) {
    // The frame takes the context's next sequence number as it is built.
    const int32_t seqNo = context().oldSeq;
    pf::Data packet;
    record.encode(packet);
    if (const auto frame = encodePackEncodeTypeCmdCode(packet, encType, cmd)) sendOldFrame(*frame, priority);
    return seqNo;
}

void ZrProtocolEngine::ReqGetFriend(const pf::Value& startSeq) {
    ImProtocol::ReqGetFriend request;
    request.head = context().reqHead;
    request.value = static_cast<int32_t>(startSeq.toInt());
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::ReqAddFriend(const pf::Value& friends) {
    ImProtocol::ReqAddFriend request;
    request.head = context().reqHead;
    if (friends.isArray()) {
        for (const auto& entry : friends.asArray()) {
            ImProtocol::FriendItem& item = request.friends.emplace_back();
            item.tel = entry["tel"].toInt();
            item.nature = static_cast<int8_t>(entry["nature"].toInt());
        }
    }
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::ReqDelFriend(const pf::Value& friends) {
    ImProtocol::ReqDelFriend request;
    request.head = context().reqHead;
    if (friends.isDict()) {
        for (const auto& [mid, uuid] : friends.asDict()) {
            ImProtocol::FriendItem& item = request.friends.emplace_back();
            item.tel = pf::Value(mid).toInt();
            item.uuid = uuid.toInt();
        }
    }
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

int32_t ZrProtocolEngine::ReqFriendBatchInfoTimeStamp(const pf::Value& numbers, const pf::Value& stamps) {
    ImProtocol::ReqGetBatchInfo request;
    request.head = context().reqHead;
    // The two lists go together; entries past the shorter one are not sent.
    if (numbers.isArray() && stamps.isArray()) {
        const pf::Array& list = numbers.asArray();
        const pf::Array& times = stamps.asArray();
        for (size_t i = 0; i < list.size() && i < times.size(); ++i) {
            ImProtocol::CardStamp& stamp = request.stamps.emplace_back();
            stamp.mid = ImProtocol::PhoneToMid(list[i].toInt());
            stamp.time = static_cast<int32_t>(times[i].toInt());
        }
    }
    return sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::requestMatch(const std::vector<std::string>& numbers) {
    for (const auto& request :
         ImProtocol::ReqMIDMatch::bodiesForNumbers(context().reqHead, numbers, ImProtocol::PhoneToMid))
        sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

void ZrProtocolEngine::ReqMIDMatchNewWithVellModeWithMidMode(int32_t vellMode, int32_t midMode) {
    ImProtocol::ReqMIDMatchNew request;
    request.head = context().reqHead;
    request.vellMode = static_cast<int8_t>(vellMode);
    request.midMode = static_cast<int8_t>(midMode);
    sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

int32_t ZrProtocolEngine::ReqBumpForOtherBumpPosXBumpPosYBumpPrecisionWithDto(int64_t utcTime, int32_t lat,
                                                                             int32_t lon, int32_t precision,
                                                                             const pf::Value& dto) {
    ImProtocol::ReqBumpForOtherMID request;
    request.utcTime = utcTime;
    request.pos.lat = lat;
    request.pos.lon = lon;
    request.pos.accuracy = precision;
    request.ownMid = context().reqHead.mid;
    ImProtocol::BumpCard card;
    card.nickname = dto["nickname"].toString();
    card.headImageUrl = dto["facedownurl"].toString();
    card.encode(request.card);
    return sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}

int32_t ZrProtocolEngine::ReqBumpForOtherConfirmConfirmCodeWithDto(int8_t confirmType, int64_t confirmCode,
                                                                  const pf::Value& dto) {
    std::map<int32_t, std::vector<std::string>> values;
    for (int32_t type = 1; type <= 12; ++type) values[type] = ZrRequestPacker::cardValues(dto, type);
    const auto request =
        ImProtocol::ReqBumpForOtherConfirm::forCard(confirmType, confirmCode, dto["nickname"].toString(), values);
    return sendOldRecord(request, request.kEncType, request.kCmd, request.kPriority);
}
