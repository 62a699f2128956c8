// Group and voice-call signalling requests of the request packer.
#include <string_view>
#include <utility>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSAddMembers.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSCreate.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSExitMe.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSGetChangedInfo.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/CSGetOneGrp.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpCmd.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpPacket.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AcceptCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AcceptCallV2.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioData.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/CancelCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/PacketStat.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/RefuseCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/ReqCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/StopCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"

namespace {

constexpr std::pair<std::string_view, int32_t> kVoipCmds[] = {
    {"kArgValue_VoipReqCall", 1},    {"kArgValue_VoipRefuseCall", 3}, {"kArgValue_VoipAcceptCall", 4},
    {"kArgValue_VoipStopCall", 6},   {"kArgValue_VoipCanelCall", 7},  {"kArgValue_AudioData", 10},
    {"kArgValue_VoipAcceptCallV2", 11}, {"kArgValue_PacketStat", 20},
};

int32_t voipCmdOf(const std::string& name) {
    for (const auto& [n, cmd] : kVoipCmds)
        if (n == name) return cmd;
    return 0;
}

}  // namespace

int32_t ZrRequestPacker::packCSTransGroupToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENNGrp::GrpCmd sub{};
    if (PLENNGrp::stoe(arg["subcmd"].toString(), sub) != 0) return buf.clear(), -1;
    PLENNGrp::GrpPacket packet;
    packet.subCmd = sub;
    switch (sub) {
    case PLENNGrp::GRPCMD_CSCreate: {
        PLENNGrp::CSCreate create;
        create.group.name = arg["groupname"].toString();
        create.group.flags = arg["flags"].toInt();
        create.group.level = static_cast<int32_t>(arg["level"].toInt());
        create.group.members = membersFor(arg["groupmembers"]);
        create.encode(packet.payload);
        break;
    }
    case PLENNGrp::GRPCMD_CSAddMembers: {
        PLENNGrp::CSAddMembers add;
        add.groupId = arg["groupid"].toInt();
        add.members = membersFor(arg["addgroupmembers"]);
        add.encode(packet.payload);
        break;
    }
    case PLENNGrp::GRPCMD_CSExitMe: {
        PLENNGrp::CSExitMe exit;
        exit.groupId = arg["groupid"].toInt();
        exit.encode(packet.payload);
        break;
    }
    case PLENNGrp::GRPCMD_CSSetMyAttr: break;
    case PLENNGrp::GRPCMD_CSGetChangedInfo: {
        PLENNGrp::CSGetChangedInfo changed;
        if (arg["groupCookieData"].isData()) changed.cookie = arg["groupCookieData"].asData();
        changed.encode(packet.payload);
        break;
    }
    case PLENNGrp::GRPCMD_CSGetOneGrp: {
        PLENNGrp::CSGetOneGrp one;
        one.groupId = arg["groupid"].toInt();
        one.encode(packet.payload);
        break;
    }
    default: return buf.clear(), -1;  // answers are never sent
    }
    return PLENNGrp::GrpPacket::packFrame(packet, buf, PLENN::CMD_CSTransGroup, ZrEncodeTypeAccount, kFlagNew, env_);
}

int32_t ZrRequestPacker::packCSTransVoipToBuf(const pf::Value& arg, pf::Data& buf) {
    PLENNVoip::VoipPacket packet;
    packVoipPackToVoipObj(arg, packet);
    return PLENNVoip::VoipPacket::packFrame(packet, buf, PLENN::CMD_CSTransVoip, ZrEncodeTypeAccount, kFlagNew, env_);
}

void ZrRequestPacker::packVoipPackToVoipObj(const pf::Value& arg, PLENNVoip::VoipPacket& packet) {
    packet = PLENNVoip::VoipPacket{};
    packet.time = int64_t(env_.curUtcTime()) * 1000;
    packet.self = ownId();
    packet.seq = ++voipSeqNo_;
    packet.subCmd = voipCmdOf(arg["kArgKey_VoipCmd"].toString());
    packet.productCode = env_.productCode();
    const std::string phone = arg["kArgKey_PhoneNum"].toString();
    switch (packet.subCmd) {
    case 1: {
        PLENNVoip::ReqCall req;
        req.from = ownId();
        req.to = idFor(phone, 1);
        req.netType = static_cast<int32_t>(arg["kArgkey_NetworkType"].toInt());
        req.encode(packet.payload);
        break;
    }
    case 3: {
        PLENNVoip::RefuseCall refuse;
        refuse.peer = idFor(phone, 1);
        refuse.encode(packet.payload);
        break;
    }
    case 4: {
        PLENNVoip::AcceptCall accept;
        accept.callKey = arg["kArgkey_CallKey"].toString();
        accept.isWifi = arg["kArgkey_IsWifi"].toBool() ? 1 : 0;
        accept.encode(packet.payload);
        break;
    }
    case 6:
        if (arg.contains("kArgkey_CallKey")) {
            PLENNVoip::StopCall stop;
            stop.callKey = arg["kArgkey_CallKey"].toString();
            stop.peer = idFor(phone, 1);
            stop.encode(packet.payload);
        }
        break;
    case 7: {
        PLENNVoip::CancelCall cancel;
        cancel.from = ownId();
        cancel.to = idFor(phone, 1);
        cancel.encode(packet.payload);
        break;
    }
    case 10: {
        PLENNVoip::AudioData audio;
        audio.peerUuid = env_.mobileToUuid(phone);
        if (arg["kArgkey_AudioData"].isData()) audio.data = arg["kArgkey_AudioData"].asData();
        audio.encode(packet.payload);
        break;
    }
    case 11: {
        PLENNVoip::AcceptCallV2 accept;
        accept.peerUuid = env_.mobileToUuid(phone);
        accept.selfUuid = env_.uin();
        accept.masterIp = static_cast<uint32_t>(arg["kArgkey_MasterIp"].toInt());
        accept.acceptTime = static_cast<uint32_t>(arg["kArgkey_AcceptTime"].toInt());
        accept.isWifi = arg["kArgkey_IsWifi"].toBool() ? 1 : 0;
        accept.encode(packet.payload);
        break;
    }
    case 20: {
        PLENNVoip::PacketStat stat;
        stat.from = idFor(arg["kArgKey_FromPhoneNum"].toString(), 1);
        stat.to = idFor(arg["kArgKey_ToPhoneNum"].toString(), 1);
        stat.sessionId = static_cast<uint32_t>(arg["kArgkey_SessionId"].toInt());
        stat.network = static_cast<int8_t>(arg["kArgkey_NetWork"].toInt());
        stat.sendPackets = static_cast<int32_t>(arg["kArgkey_SendPacket"].toInt());
        stat.recvPackets = static_cast<int32_t>(arg["kArgkey_RecvPacket"].toInt());
        stat.timeDelay = static_cast<int16_t>(arg["kArgkey_TimeDelay"].toInt());
        stat.encode(packet.payload);
        break;
    }
    }
}
