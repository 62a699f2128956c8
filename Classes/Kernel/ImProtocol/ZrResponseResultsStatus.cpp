// Results of the status and plug-in answers.
#include "Classes/Kernel/ImProtocol/NvCommonStatus.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/PluginPack.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResponseDecoders.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetCommonStatusRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetSmartStatusRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCTransLivePlugin.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResults.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"

namespace {

constexpr int32_t kPluginList = 2;
constexpr int32_t kPluginSwitch = 4;

}  // namespace

pf::Value ZrResponseResults::commonStatusObject(int64_t uuid, int32_t type, int32_t status) const {
    auto object = std::make_shared<NvCommonStatus>();
    object->type = type;
    object->status = status;
    object->userPhoneNo = env_.uuidToMobile(uuid);
    return object;
}

bool ZrResponseResults::statusResult(const PLENN::Frame& frame, ZrResponseResult& r) const {
    switch (frame.cmd) {
    case PLENN::CMD_SCGetCommonStatusRet: {
        PLENN::SCGetCommonStatusRet ret;
        if (!decoded(frame, PLENN::decodeSCGetCommonStatusRet, ret, r)) return true;
        pf::Array statuses;
        for (const auto& s : ret.statuses) statuses.push_back(commonStatusObject(s.uuid, s.type, s.status));
        deliver(r, ZrDelivery::Callback,
                pf::Dict{{"statuses", std::move(statuses)},
                         {"pushInterval", ret.pushInterval},
                         {"isLastPack", ret.isLastPack != 0}});
        return true;
    }
    case PLENN::CMD_SCGetSmartStatusRet: {
        PLENN::SCGetSmartStatusRet ret;
        if (!decoded(frame, PLENN::decodeSCGetSmartStatusRet, ret, r)) return true;
        pf::Dict online;
        for (const auto& item : ret.items)
            if (item.online != 0 || item.statusValue != 0)
                online.insert_or_assign(item.id.tel, pf::Value(item.online != 0 || item.onlineAlt != 0));
        deliver(r, ZrDelivery::Callback, std::move(online));
        return true;
    }
    case PLENN::CMD_SCTransLivePlugin: pluginResult(frame, r); return true;
    default: return false;
    }
}

void ZrResponseResults::pluginResult(const PLENN::Frame& frame, ZrResponseResult& r) const {
    PLENN::PluginPack pack;
    if (!decoded(frame, PLENN::decodeSCTransLivePlugin, pack, r)) return;
    PLENN::SCTransLivePlugin list;
    if (pack.pluginCmd == kPluginList && !pack.data.empty()) {
        r.status = ZrBodyDecoder::read(pack.data, list);
        // A list that does not read must not leave its digest behind, or the server would take
        // the client for up to date and never send the list again.
        if (r.status != ZrDecodeStatus::Ok) return;
    }
    if (!pack.md5.empty()) r.defaults["pluginmd5"] = pack.md5;
    if (pack.pluginCmd == kPluginSwitch) {
        deliver(r, ZrDelivery::Callback, pf::Dict{{"plugincmd", "pluginSwitch"}});
    } else if (pack.pluginCmd == kPluginList) {
        pf::Array plugins;
        for (const auto& p : list.plugins)
            plugins.push_back(pf::Dict{{"pluginUuid", p.id.uuid},
                                       {"pluginId", p.id.tel},
                                       {"pluginName", p.name},
                                       {"pluginInfo", p.info},
                                       {"pluginVersion", p.version},
                                       {"pluginStatus", p.status},
                                       {"pluginResUrl", list.resUrlPrefix + p.resUrl}});
        // An empty list still answers the request.
        deliver(r, ZrDelivery::Callback, pf::Dict{{"plugincmd", "pluginList"}, {"plugins", std::move(plugins)}});
    }
}
