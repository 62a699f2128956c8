#include "Classes/Kernel/ImProtocol/ZrPushMsgReader.h"

#include "Classes/Kernel/ImProtocol/NvSondeUserAbility.h"
#include "Classes/Kernel/ImProtocol/Plenn/BusinessCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/CommonStatusItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoAbility.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoChg.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResponseDecoders.h"
#include "Classes/Kernel/ImProtocol/Plenn/SignatureItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/SmartStatusItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/StreamData.h"
#include "Classes/Kernel/ImProtocol/Plenn/UserInfoChg.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrCardObject.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"

namespace {

constexpr int32_t kReceived = 101;
constexpr int64_t kFreeCallAbility = 0x100;

// The group refresh payload: the ids of the user's groups at tag 0.
struct GroupIds : public marsk::KirazStructBase {
    std::vector<int64_t> ids;
    void writeTo(marsk::KirazOutputStream& os) const override { os.write(ids, 0); }
    void readFrom(marsk::KirazInputStream& is) override { is.read(ids, 0, true); }
};

}  // namespace

pf::Dict ZrPushMsgReader::streamData2Obj(const PLENN::StreamData& stream) {
    return {{"MSG_TYPE", 2},
            {"STM_TYPE", stream.head.streamType},
            {"data", stream.data},
            {"packSeq", stream.head.packSeq},
            {"length", stream.head.length},
            {"packNum", stream.head.packNum},
            {"picUrl", stream.head.picUrl},
            {"fileKey", stream.head.fileKey}};
}

void ZrPushMsgReader::recordPair(const PLENN::IdInfo& id, ZrPushedMessage& out) const {
    pf::Value pair = ZrCardObject::uuidPair(id, env_);
    if (!pair.isNull()) out.uuidPairs.push_back(std::move(pair));
}

ZrPushedMessage ZrPushMsgReader::receiveMsgHandler(const PLENN::Frame& frame) const {
    ZrPushedMessage out;
    PLENN::SCPushMsg msg;
    out.status = PLENN::decodeSCPushMsg(frame.body, frame.encryptType, msg, keys_);
    if (out.status != ZrDecodeStatus::Ok) return out;

    const PLENN::MsgHead& head = msg.head;
    const std::string mobile = env_.fromIntToNorStr(head.from.tel);
    out.message = {{"msgType", head.msgType},
                   {"svrId", head.svrId},
                   {"time", double(head.time)},
                   {"mobile", mobile},
                   {"flag", kReceived}};
    if (head.groupId != 0) {
        // The group's echo of the user's own message.
        if (mobile == env_.ownMobile()) return out;
        out.message["groupid"] = std::to_string(head.groupId);
    }
    if (!readPayload(msg, out)) {
        ZrPushedMessage failed;
        failed.status = ZrDecodeStatus::Malformed;
        failed.message = std::move(out.message);
        return failed;
    }
    if (out.delivered) out.push["messageEntity"] = out.message;
    return out;
}

bool ZrPushMsgReader::readPayload(const PLENN::SCPushMsg& msg, ZrPushedMessage& out) const {
    const pf::Data& payload = msg.payload;
    const auto ok = [](ZrDecodeStatus s) { return s == ZrDecodeStatus::Ok; };
    switch (msg.head.msgType) {
    case 1: out.push["content"] = payload; break;
    case 2: {
        PLENN::StreamData stream;
        if (!ok(ZrBodyDecoder::read(payload, stream))) return false;
        out.push["content"] = streamData2Obj(stream);
        break;
    }
    case 5: return readClientMessage(msg, out);
    case 6: {
        PLENN::SignatureItem sig;
        if (!ok(ZrBodyDecoder::read(payload, sig))) return false;
        out.push["idInfo"] = ZrCardObject::idInfo2Obj(sig.userId, env_);
        out.push["sig"] = sig.signature;
        break;
    }
    case 7:
    case 1001: {
        PLENNVoip::VoipPacket voip;
        if (!ok(ZrBodyDecoder::read(payload, voip))) return false;
        out.voip = std::move(voip);
        return true;
    }
    case 8: {
        PLENN::PInfoChg chg;
        if (!ok(ZrBodyDecoder::read(payload, chg))) return false;
        if (chg.itemType == 1) {
            PLENN::PInfoAbility ability;
            if (!ok(ZrBodyDecoder::read(chg.itemData, ability))) return false;
            out.notification = "pushVoipAbility";
            out.notificationObject = pf::Array{std::make_shared<NvSondeUserAbility>(
                out.message["mobile"].toString(), (ability.flags & kFreeCallAbility) != 0)};
        }
        return true;
    }
    case 9: {
        PLENNGrp::GrpNotify notify;
        if (!ok(ZrBodyDecoder::read(payload, notify))) return false;
        out.groupNotify = std::move(notify);
        return true;
    }
    case 10: {
        GroupIds groups;
        if (!ok(ZrBodyDecoder::read(payload, groups))) return false;
        pf::Dict ids;
        for (int64_t id : groups.ids) ids.insert_or_assign(std::to_string(id), pf::Value(std::to_string(id)));
        out.groupRefresh = std::move(ids);
        return true;
    }
    case 11: {
        PLENN::UserInfoChg chg;
        if (!ok(ZrBodyDecoder::read(payload, chg))) return false;
        recordPair(chg.id, out);
        pf::Dict card = ZrCardObject::parserUserInfo(chg.fields);
        card["mobile"] = env_.fromIntToNorStr(chg.id.tel);
        out.notification = "User_Info_Changed";
        out.notificationObject = std::move(card);
        break;
    }
    case 12:
    case 13: return readStatus(msg, out);
    default: break;  // types 3, 4 and unknown ones carry nothing the client reads
    }
    out.delivered = true;
    return true;
}

bool ZrPushMsgReader::readClientMessage(const PLENN::SCPushMsg& msg, ZrPushedMessage& out) const {
    recordPair(msg.head.from, out);
    PLENN::CltMsgHead clt;
    if (ZrBodyDecoder::read(msg.payload, clt) != ZrDecodeStatus::Ok) return false;
    if (clt.cltType == 3) {
        PLENN::BusinessCard bump;
        if (ZrBodyDecoder::read(clt.data, bump) != ZrDecodeStatus::Ok) return false;
        pf::Dict card = ZrCardObject::parserUserInfo(bump.fields);
        card["mobile"] = env_.fromIntToNorStr(bump.to.tel);
        out.bumpedCard = std::move(card);
        return true;
    }
    if (clt.cltType == 1 || clt.cltType == 2) out.clientMessage = std::move(clt);
    out.delivered = true;
    return true;
}

bool ZrPushMsgReader::readStatus(const PLENN::SCPushMsg& msg, ZrPushedMessage& out) const {
    if (msg.head.msgType == 12) {
        PLENN::SmartStatusItem item;
        if (ZrBodyDecoder::read(msg.payload, item) != ZrDecodeStatus::Ok) return false;
        if (item.online != 0 || item.statusValue != 0) {
            out.notification = "SMART_STATUS_CHG_NTF";
            out.notificationObject =
                pf::Dict{{"isOnline", item.online != 0 || item.onlineAlt != 0}, {"phoneNo", item.id.tel}};
        }
        return true;
    }
    PLENN::CommonStatusItem item;
    if (ZrBodyDecoder::read(msg.payload, item) != ZrDecodeStatus::Ok) return false;
    out.notification = "COMMON_STATUS_CHG_NTF";
    out.notificationObject = results_.commonStatusObject(item.uuid, item.type, item.status);
    return true;
}
