// Card, signature, personal-information, status and picture requests of the request packer.
#include "Classes/Common/BaseLib/KirazOutputStream.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSCheckGroupMember.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSDispatchBusinessCardRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSExChangeBusinessCards.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetCommonStatus.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetNearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPInfoBatch.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPInfoRound.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPSigBatch.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPSigRound.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetPic.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetRecommend.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetSmartStatus.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSGetUserInfo.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSetPInfo.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSetPSig.h"
#include "Classes/Kernel/ImProtocol/Plenn/CSSetUserInfo.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/NearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/PluginPack.h"
#include "Classes/Kernel/ImProtocol/Plenn/PluginState.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"

namespace {

constexpr int32_t kFlagPicture = -3;

}  // namespace

int32_t ZrRequestPacker::packCSChkGrpMemberMsgToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isDict()) return buf.clear(), -1;
    PLENN::CSCheckGroupMember body;
    body.groupId = arg["groupid"].toInt();
    body.members.emplace_back().id.tel = "testchkgrp";
    return PLENN::CSCheckGroupMember::packFrame(body, buf, PLENN::CMD_CSCheckGroupMember, ZrEncodeTypeAccount,
                                                kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSSetUserInfoToBuf(const pf::Value& arg, pf::Data& buf) {
    const pf::Value& dto = arg["dto"];
    if (!dto.isDict()) return buf.clear(), -1;
    PLENN::CSSetUserInfo body;
    body.card.id = ownId();
    body.card.cardTime = dto["datatime"].toInt();
    body.card.flags = 255;
    const std::string nickname = dto["nickname"].toString();
    if (!nickname.empty()) body.card.fields[0] = nickname;
    // Rows 2 to 12 under the same keys, several values joined with 0x01 (empty when the card has none).
    for (int type = 2; type <= 12; ++type) body.card.fields[type] = joined(cardValues(dto, type), "\x01");
    return PLENN::CSSetUserInfo::packFrame(body, buf, PLENN::CMD_CSSetUserInfo, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetUserInfoToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isArray()) return buf.clear(), -1;
    PLENN::CSGetUserInfo body;
    for (const auto& card : arg.asArray()) {
        PLENN::UserCard& c = body.cards.emplace_back();
        const std::string mobile = card["mobile"].toString();
        c.id.uuid = env_.mobileToUuid(mobile);
        c.id.type = 1;
        c.id.tel = mobile;
        c.cardTime = card["datatime"].toInt();
        c.fields[1] = cardValues(card, 1).front();
    }
    return PLENN::CSGetUserInfo::packFrame(body, buf, PLENN::CMD_CSGetUserInfo, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSSetPSigToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSSetPSig body;
    body.sig = arg.toString();
    return PLENN::CSSetPSig::packFrame(body, buf, PLENN::CMD_CSSetPSig, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packGetPSigRoundToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetPSigRound body;
    body.cookie = bytesOf(arg);
    return PLENN::CSGetPSigRound::packFrame(body, buf, PLENN::CMD_CSGetPSigRound, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packGetPSigBatchToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetPSigBatch body;
    if (arg.isArray()) {
        for (const auto& entry : arg.asArray()) {
            if (!entry.contains("tel") || !entry.contains("uuid")) continue;
            PLENN::IdInfo& id = body.ids.emplace_back();
            id.uuid = entry["uuid"].toInt();
            id.tel = entry["tel"].toString();
        }
    }
    return PLENN::CSGetPSigBatch::packFrame(body, buf, PLENN::CMD_CSGetPSigBatch, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetRecommendToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetRecommend body;
    body.condType = static_cast<int32_t>(arg["condType"].toInt());
    body.vellNo = arg["vellNo"].toInt();
    body.loginKey = arg["loginKey"].toString();
    return PLENN::CSGetRecommend::packFrame(body, buf, PLENN::CMD_CSGetRecommend, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSSetPInfoToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSSetPInfo body;
    if (arg.contains("ability")) {
        body.itemType = 1;
        marsk::KirazOutputStream os;
        os.write(int64_t(arg["ability"].toBool() ? 1 : 0) << 8, 1);
        body.itemData = os.getByteBuffer();
    } else {
        body.itemType = 1001;
        PLENN::PInfoItem item;
        item.lat = arg["GPSlat"].toInt();
        item.lon = arg["GPSlon"].toInt();
        item.lbsData = bytesOf(arg["LBSData"]);
        item.visible = arg["LBSVisible"].toBool(true);
        item.encode(body.itemData);
    }
    return PLENN::CSSetPInfo::packFrame(body, buf, PLENN::CMD_CSSetPInfo, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetPInfoRoundToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetPInfoRound body;
    body.cookie = bytesOf(arg);
    return PLENN::CSGetPInfoRound::packFrame(body, buf, PLENN::CMD_CSGetPInfoRound, ZrEncodeTypeAccount, kFlagNew,
                                             env_);
}

int32_t ZrRequestPacker::packCSGetPInfoBatchToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetPInfoBatch body;
    if (arg.isArray())
        for (const auto& number : arg.asArray()) body.ids.push_back(idFor(number.toString(), 1));
    return PLENN::CSGetPInfoBatch::packFrame(body, buf, PLENN::CMD_CSGetPInfoBatch, ZrEncodeTypeAccount, kFlagNew,
                                             env_);
}

int32_t ZrRequestPacker::packGetNearbyFriendsToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSGetNearbyFriends body;
    body.time = env_.curUtcTime();
    body.pos.lat = static_cast<int32_t>(arg["GPSlat"].toInt());
    body.pos.lon = static_cast<int32_t>(arg["GPSlon"].toInt());
    body.self = ownId();
    PLENN::NearbyFriends card;
    card.nickname = arg["MyDto"]["nickname"].toString();
    card.faceUrl = arg["MyDto"]["facedownurl"].toString();
    card.id = body.self;
    card.encode(body.card);
    return PLENN::CSGetNearbyFriends::packFrame(body, buf, PLENN::CMD_CSGetNearbyFriends, ZrEncodeTypeAccount,
                                                kFlagNew, env_);
}

int32_t ZrRequestPacker::packExChangeBusinessCardsToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSExChangeBusinessCards body;
    body.self = ownId();
    const pf::Value& dto = arg["MyDto"];
    const std::string nickname = dto["nickname"].toString();
    if (!nickname.empty()) body.fields[0] = nickname;
    for (int type = 1; type <= 12; ++type) {
        const auto values = cardValues(dto, type);
        if (!values.empty()) body.fields[type] = joined(values, "\x01");
    }
    if (arg["ToMobiles"].isArray()) {
        for (const auto& number : arg["ToMobiles"].asArray()) {
            PLENN::IdInfo& id = body.to.emplace_back();
            id.tel = number.toString();
            id.uuid = env_.mobileToUuid(id.tel);
            id.type = 1;
        }
    }
    return PLENN::CSExChangeBusinessCards::packFrame(body, buf, PLENN::CMD_CSExChangeBusinessCards,
                                                     ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packDispatchBusinessCardToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENN::CSDispatchBusinessCardRet body;
    body.ack = arg.isNull() ? 0 : 1;
    // The receipt names whose card arrived and who received it, so the server can tell the
    // sender; a receipt without the sender's number names nobody.
    if (arg.isString() && !arg.asString().empty()) {
        body.from = idFor(arg.asString(), 1);
        body.to = ownId();
    }
    return PLENN::CSDispatchBusinessCardRet::packFrame(body, buf, PLENN::CMD_CSDispatchBusinessCard,
                                                       ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetSmartStatusToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isArray()) return buf.clear(), -1;
    PLENN::CSGetSmartStatus body;
    for (const auto& number : arg.asArray()) {
        PLENN::IdInfo id = idFor(number.toString(), 1);
        id.tel = number.toString();
        body.ids.push_back(std::move(id));
    }
    return PLENN::CSGetSmartStatus::packFrame(body, buf, PLENN::CMD_CSGetSmartStatus, ZrEncodeTypeAccount, kFlagNew,
                                              env_);
}

int32_t ZrRequestPacker::packCSPluginPackToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isDict()) return buf.clear(), -1;
    PLENN::PluginPack body;
    const std::string cmd = arg["plugincmd"].toString();
    body.pluginCmd = cmd == "pluginList" ? 1 : cmd == "pluginSwitch" ? 3 : 0;
    if (body.pluginCmd == 3) {
        std::vector<PLENN::PluginState> states;
        if (arg["plugins"].isArray()) {
            for (const auto& plugin : arg["plugins"].asArray()) {
                PLENN::PluginState& s = states.emplace_back();
                s.id.uuid = plugin["pluginUuid"].toInt();
                s.id.type = 4;
                s.id.tel = plugin["pluginId"].toString();
                s.pluginVersion = static_cast<int32_t>(plugin["pluginVersion"].toInt());
                s.localStatus = static_cast<int8_t>(plugin["pluginLocalStatus"].toInt());
            }
        }
        marsk::KirazOutputStream os;
        os.write(states, 0);
        body.data = os.getByteBuffer();
    }
    body.md5 = env_.userDefault("pluginmd5").toString();
    body.time = env_.absoluteTime();
    return PLENN::PluginPack::packFrame(body, buf, PLENN::CMD_CSTransLivePlugin, ZrEncodeTypeDefault, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSGetCommonStatusToBuf(const pf::Value& arg, pf::Data& buf) {
    if (!arg.isDict()) return buf.clear(), -1;
    PLENN::CSGetCommonStatus body;
    body.statusType = static_cast<int32_t>(arg["type"].toInt());
    body.isLastPack = static_cast<int8_t>(arg["isLastPack"].toInt());
    if (arg["tels"].isArray())
        for (const auto& number : arg["tels"].asArray()) body.uuids.push_back(env_.mobileToUuid(number.toString()));
    return PLENN::CSGetCommonStatus::packFrame(body, buf, PLENN::CMD_CSGetCommonStatus, ZrEncodeTypeAccount, kFlagNew,
                                               env_);
}

int32_t ZrRequestPacker::packBigPicReqFileKey(pf::Data& buf, const std::string& fileKey) {
    PLENN::CSGetPic body;
    body.fileKey = fileKey;
    body.size = 960;
    body.sessionKey = env_.userDefault("SessionKey").toString();
    return PLENN::CSGetPic::packFrame(body, buf, PLENN::DAT_CSGetPic, ZrEncodeTypeNone, kFlagPicture, env_);
}
