// Group chats: the answers of the group sub-commands as dictionaries, the changed-groups cookie
// and the pushed group notices and group lists, handed to the group manager.
#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResponseDecoders.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpCmd.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpNotify.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpPacket.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCAddMembersRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCCreateRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCExitMeRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCGetChangedInfoRet.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/SCGetOneGrpRet.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrEngine.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Log.h"

namespace {

bool readOk(const pf::Data& body, marsk::KirazStructBase& s) {
    return ZrBodyDecoder::read(body, s) == ZrDecodeStatus::Ok;
}

}  // namespace

pf::Array ZrProtocolEngine::groupMembersObject(const std::vector<PLENNGrp::GrpMember>& members, bool recordIds) {
    pf::Array out;
    for (const PLENNGrp::GrpMember& m : members) {
        if (recordIds) updateUuid(m.id);
        // Account numbers are unsigned 32-bit on the server; attributes are signed.
        out.emplace_back(pf::Dict{{"uuid", int64_t(uint32_t(m.id.uuid))},
                                  {"mobile", m.id.tel},
                                  {"attr", int32_t(m.attr)},
                                  {"nickname", m.nickname}});
    }
    return out;
}

void ZrProtocolEngine::addGroupObject(const PLENNGrp::GrpInfo& group, bool recordIds, pf::Dict& out) {
    out["groupid"] = std::to_string(group.groupId);
    out["groupname"] = group.name;
    out["flags"] = int32_t(group.flags);
    out["level"] = group.level;
    out["membersInfo"] = groupMembersObject(group.members, recordIds);
}

bool ZrProtocolEngine::groupReplyObject(int32_t subCmd, const pf::Data& body, pf::Dict& out) {
    using namespace PLENNGrp;
    switch (subCmd) {
    case GRPCMD_SCCreateRet: {
        SCCreateRet ret;
        if (!readOk(body, ret)) return false;
        out["retcode"] = ret.retCode;
        addGroupObject(ret.group, false, out);
        return true;
    }
    case GRPCMD_SCAddMembersRet: {
        SCAddMembersRet ret;
        if (!readOk(body, ret)) return false;
        out["groupid"] = std::to_string(ret.groupId);
        out["retcode"] = ret.retCode;
        out["membersInfo"] = groupMembersObject(ret.members, false);
        return true;
    }
    case GRPCMD_SCExitMeRet: {
        SCExitMeRet ret;
        if (!readOk(body, ret)) return false;
        out["groupid"] = std::to_string(ret.groupId);
        out["retcode"] = ret.retCode;
        return true;
    }
    case GRPCMD_SCGetOneGrpRet: {
        SCGetOneGrpRet ret;
        if (!readOk(body, ret)) return false;
        out["retcode"] = ret.retCode;
        addGroupObject(ret.group, true, out);
        return true;
    }
    default:
        // Answers the client does not take apart still end their request, empty.
        return true;
    }
}

void ZrProtocolEngine::doSCTransGroup(const PLENN::Frame& frame) {
    PLENNGrp::GrpPacket packet;
    if (PLENN::decodeSCTransGroup(frame.body, frame.encryptType, packet, *pack_) != ZrDecodeStatus::Ok)
        return failUnreadable(frame.cmd, frame.seqNo);
    if (packet.subCmd == PLENNGrp::GRPCMD_SCGetChangedInfoRet) return doSCGetChangedInfoRet(packet.payload);
    pf::Dict reply;
    if (!groupReplyObject(packet.subCmd, packet.payload, reply)) return failUnreadable(frame.cmd, frame.seqNo);
    invokeFunctionForReqCmdWithSeqNoWithArg(frame.cmd, frame.seqNo, reply);
}

void ZrProtocolEngine::doSCGetChangedInfoRet(const pf::Data& body) {
    PLENNGrp::SCGetChangedInfoRet ret;
    if (!readOk(body, ret)) {
        // The stored cookie stays, so the next request asks for the same changes again.
        pf::log::warn("a changed-groups answer does not read; it is dropped");
        return;
    }
    pf::Array groups;
    for (const PLENNGrp::GrpInfo& group : ret.groups) {
        pf::Dict object;
        addGroupObject(group, true, object);
        groups.emplace_back(std::move(object));
    }
    invokeFunctionForGroupCmdWithArg(PLENNGrp::GRPCMD_SCGetChangedInfoRet, pf::Dict{{"groupsInfo", std::move(groups)}});
    if (ret.total == ret.changed) {
        // The last packet of the answer, once handed on: its cookie names everything delivered.
        const auto path = NvFileManager::fileForGroupCookie();
        pf::Error error;
        if (!path || !pf::Files::writeAtomically(*path, ret.cookie, &error))
            pf::log::warn("the group cookie was not written: {}", path ? error.localizedDescription() : "no account");
    }
}

void ZrProtocolEngine::invokeFunctionForGroupCmdWithArg(int32_t subCmd, const pf::Value& arg) {
    respEngine_.invokeFunctionForKey(PLENNGrp::etos(static_cast<PLENNGrp::GrpCmd>(subCmd)), arg);
}

void ZrProtocolEngine::doSCGroupNotify(const PLENNGrp::GrpNotify& notify) {
    pf::Dict change;
    addGroupObject(notify.group, true, change);
    switch (notify.notifyType) {
    case 1: change["notifyType"] = "Create"; break;
    case 2: change["notifyType"] = "AddMembers"; break;
    case 3: change["notifyType"] = "DelMembers"; break;
    default: change["notifyType"] = ""; break;
    }
    live_->groupChanged(change);
}

void ZrProtocolEngine::doSCGroupRefreshList(const pf::Value& ids) {
    live_->groupListRefreshed(ids);
}
