#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"

#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/PushToken.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetResetInfo.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSMsgReaded.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSendMsg.h"
#include "Classes/Kernel/ImProtocol/Plenn/CltMsgHead.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/ExchangeCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/StreamData.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"

namespace {

// Whether a group id, given as text or as a number, names a group.
bool hasGroup(const pf::Value& g) {
    return g.isString() ? !g.asString().empty() : g.toInt() != 0;
}

pf::Data utf8(const std::string& s) { return pf::Data(s.begin(), s.end()); }

}  // namespace

PLENN::IdInfo ZrRequestPacker::idFor(const std::string& national, int32_t type) const {
    const auto own = env_.mobile();
    return idFor(national, type, ownIdOf(own, type), own.has_value());
}

PLENN::IdInfo ZrRequestPacker::idFor(const std::string& national, int32_t type, const PLENN::IdInfo& own,
                                     bool hasOwn) const {
    PLENN::IdInfo id;
    id.type = type;
    id.tel = env_.fromNorToIntStr(national);
    id.uuid = hasOwn && own.tel == id.tel ? env_.uin() : env_.mobileToUuid(national);
    return id;
}

PLENN::IdInfo ZrRequestPacker::ownId(int32_t type) const { return ownIdOf(env_.mobile(), type); }

PLENN::IdInfo ZrRequestPacker::ownIdOf(const std::optional<std::string>& own, int32_t type) const {
    PLENN::IdInfo id;
    id.uuid = env_.uin();
    id.type = type;
    if (own) id.tel = env_.fromNorToIntStr(*own);
    return id;
}

PLENN::MsgHead ZrRequestPacker::msgHeadFor(const pf::Value& entity, int32_t msgType, bool toAlways) const {
    PLENN::MsgHead head;
    head.msgType = msgType;
    head.svrId = entity["svrId"].toInt();
    head.time = static_cast<int64_t>(entity["time"].toDouble());
    const auto own = env_.mobile();
    head.from = ownIdOf(own, 1);
    const pf::Value& group = entity["groupid"];
    if (toAlways || !hasGroup(group)) head.to = idFor(entity["mobile"].toString(), 1, head.from, own.has_value());
    head.groupId = group.toInt();
    return head;
}

PLENNGrp::GrpMember ZrRequestPacker::memberFor(const std::string& mobile) const {
    PLENNGrp::GrpMember member;
    member.id.uuid = env_.mobileToUuid(mobile);
    member.id.type = 1;
    member.id.tel = mobile;
    return member;
}

std::vector<PLENNGrp::GrpMember> ZrRequestPacker::membersFor(const pf::Value& mobiles) const {
    std::vector<PLENNGrp::GrpMember> members;
    if (mobiles.isArray())
        for (const auto& m : mobiles.asArray()) members.push_back(memberFor(m.toString()));
    return members;
}

std::vector<std::string> ZrRequestPacker::cardValues(const pf::Value& card, int type) {
    if (type == 1) {
        // A card without a head image address sends an empty address, never a placeholder text.
        return {std::to_string(card["facetime"].toInt()) + "|" + card["facedownurl"].toString()};
    }
    std::vector<std::string> values;
    const pf::Value& list = card["fields"][std::to_string(type)];
    if (list.isArray())
        for (const auto& v : list.asArray()) values.push_back(v.toString());
    return values;
}

pf::Data ZrRequestPacker::bytesOf(const pf::Value& v) { return v.isData() ? v.asData() : pf::Data(); }

std::string ZrRequestPacker::joined(const std::vector<std::string>& values, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += values[i];
    }
    return out;
}

std::vector<int32_t> ZrRequestPacker::pushTokenWords(const pf::Value& token) {
    std::vector<int32_t> words;
    if (token.isData() && !token.asData().empty()) {
        const pf::Data& d = token.asData();
        words.assign(8, 0);
        for (size_t i = 0; i < 32 && i < d.size(); ++i)
            words[i / 4] = static_cast<int32_t>(static_cast<uint32_t>(words[i / 4]) | uint32_t(d[i]) << (8 * (3 - i % 4)));
    } else if (token.isString() && !token.asString().empty()) {
        words = ImProtocol::PushToken::words(token.asString());
    }
    return words;
}

int32_t ZrRequestPacker::sendMsg(PLENN::MsgHead head, pf::Data payload, pf::Data& buf) {
    PLENN::CSSendMsg body;
    body.head = std::move(head);
    body.payload = std::move(payload);
    return PLENN::CSSendMsg::packFrame(body, buf, PLENN::CMD_CSSendMsg, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSSendMsgToBuf(const pf::Value& arg, pf::Data& buf) {
    switch (arg["MSG_TYPE"].toInt()) {
    case 1: return packCSSendTxtMsgToBuf(arg, buf);
    case 2: return packCSSendStreamMsgToBuf(arg, buf);
    case 5:
        switch (arg["entity"]["cType"].toInt()) {
        case 126: return packCSSendPockHeadToBuf(arg, buf);
        case 119: return packCSSendExchangeCardToBuf(arg, buf);
        }
        break;
    }
    // A kind this client does not send: nothing goes out, and a waiting caller hears of it by
    // its time-out.
    buf.clear();
    return 0;
}

int32_t ZrRequestPacker::packCSSendTxtMsgToBuf(const pf::Value& arg, pf::Data& buf) {
    const pf::Value& entity = arg["entity"];
    if (!entity.isDict()) return buf.clear(), -1;
    return sendMsg(msgHeadFor(entity, 1, false), utf8(env_.textForSending(entity["content"].toString())), buf);
}

int32_t ZrRequestPacker::packCSSendStreamMsgToBuf(const pf::Value& arg, pf::Data& buf) {
    const pf::Value& entity = arg["entity"];
    if (!entity.isDict()) return buf.clear(), -1;
    PLENN::MsgHead head = msgHeadFor(entity, 2, false);
    if (entity["state"].toInt() == 112) {
        // The user's own head image, sent as a stream to the head-image store.
        head.from.type = 4;
        head.to = idFor(entity["mobile"].toString(), 4);
        head.to.tel = "face.upload";
        head.groupId = 0;
    }
    PLENN::StreamData stream;
    stream.head.streamType = static_cast<int32_t>(arg["STM_TYPE"].toInt());
    stream.head.packSeq = static_cast<int16_t>(arg["packSeq"].toInt(stream.head.packSeq));
    stream.head.length = static_cast<int32_t>(arg["length"].toInt());
    stream.head.packNum = static_cast<int16_t>(arg["packNum"].toInt());
    stream.head.noReset = static_cast<int8_t>(arg["noReset"].toInt());
    // The picture address and file key are only ever received; they go out empty.
    if (arg["data"].isData()) stream.data = arg["data"].asData();
    pf::Data payload;
    stream.encode(payload);
    return sendMsg(std::move(head), std::move(payload), buf);
}

int32_t ZrRequestPacker::packCSSendPockHeadToBuf(const pf::Value& arg, pf::Data& buf) {
    const pf::Value& entity = arg["entity"];
    if (!entity.isDict()) return buf.clear(), -1;
    marsk::KirazOutputStream os;
    os.write(entity["content"].toString(), 0);
    PLENN::CltMsgHead clt;
    clt.cltType = 2;
    clt.data = os.getByteBuffer();
    pf::Data payload;
    clt.encode(payload);
    return sendMsg(msgHeadFor(entity, 5, true), std::move(payload), buf);
}

int32_t ZrRequestPacker::packCSSendExchangeCardToBuf(const pf::Value& arg, pf::Data& buf) {
    const pf::Value& entity = arg["entity"];
    const int64_t bReq = arg["bReq"].toInt();
    if (!entity.isDict() || bReq < 0 || bReq > 2) return buf.clear(), -1;
    PLENN::ExchangeCard exchange;
    exchange.exType = static_cast<int32_t>(bReq + 1);
    exchange.card.id = ownId();
    if (exchange.exType != 3) {
        const pf::Value& dto = arg["dto"];
        const std::string nickname = dto["nickname"].toString();
        if (!nickname.empty()) exchange.card.fields[0] = nickname;
        for (int type = 1; type <= 12; ++type) {
            const auto values = cardValues(dto, type);
            // Several values of a field are joined with 0x01, as every card path and every
            // receiver expects.
            if (!values.empty()) exchange.card.fields[type] = joined(values, "\x01");
        }
    }
    PLENN::CltMsgHead clt;
    clt.cltType = 1;
    exchange.encode(clt.data);
    pf::Data payload;
    clt.encode(payload);
    return sendMsg(msgHeadFor(entity, 5, true), std::move(payload), buf);
}

int32_t ZrRequestPacker::packCSHasReadedMSgToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isDict()) return buf.clear(), -1;
    PLENN::CSMsgReaded body;
    const std::string content = arg["content"].toString();
    const int64_t now = env_.curUtcTime();
    size_t start = 0;
    for (;;) {
        const size_t bar = content.find('|', start);
        PLENN::MsgHead head = msgHeadFor(arg, 1, true);
        head.svrId = pf::Value(content.substr(start, bar - start)).toInt();
        head.time = now;
        body.heads.push_back(std::move(head));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return PLENN::CSMsgReaded::packFrame(body, buf, PLENN::CMD_CSMsgReaded, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetResetInfoToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isArray()) return buf.clear(), -1;
    PLENN::CSGetResetInfo body;
    for (const auto& entity : arg.asArray()) body.heads.push_back(msgHeadFor(entity, 2, true));
    return PLENN::CSGetResetInfo::packFrame(body, buf, PLENN::CMD_CSGetResetInfo, ZrEncodeTypeAccount, kFlagNew, env_);
}
