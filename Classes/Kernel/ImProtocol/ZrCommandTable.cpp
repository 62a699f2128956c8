#include "Classes/Kernel/ImProtocol/ZrCommandTable.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/ZrRequestPacker.h"

namespace {

using namespace PLENN;
using P = ZrRequestPacker;

// Sorted by request number.
constexpr ZrCommand kCommands[] = {
    {CMD_CSSendMsg, &P::packCSSendMsgToBuf, CMD_SCSendMsgRet, false},
    {CMD_CSMsgReaded, &P::packCSHasReadedMSgToBuf, CMD_SCMsgReadedRet, false},
    {CMD_CSUploadStuff, &P::packCSUploadStuffToBuf, 0, false},
    {CMD_CSReConnected, &P::packCSReConnectedMsgToBuf, 0, false},
    {CMD_CSCheckGroupMember, &P::packCSChkGrpMemberMsgToBuf, 0, false},
    {CMD_CSGetSessionKey, &P::packCSGetSessionKeyToBuf, CMD_SCGetSessionKeyRet, false},
    {CMD_CSSetUserInfo, &P::packCSSetUserInfoToBuf, CMD_SCSetUserInfoRet, false},
    {CMD_CSGetResetInfo, &P::packCSGetResetInfoToBuf, CMD_SCGetResetInfoRet, false},
    {CMD_CSGetSmsActiveCode, &P::packCSGetSmsActiveCodeToBuf, CMD_SCGetSmsActiveCodeRet, true},
    {CMD_CSCheckSmsActiveCode, &P::packCSCheckSmsActiveCodeToBuf, CMD_SCCheckActiveCodeRet, true},
    // The activity check has an answer of its own; 1012 answers the SMS code check only.
    {CMD_CSCheckUserActived, &P::packCSCheckUserActivedToBuf, CMD_SCCheckUserActivedRet, false},
    {CMD_CSGetUserInfo, &P::packCSGetUserInfoToBuf, CMD_SCGetUserInfoRet, false},
    {CMD_CSLogin, &P::packCSLoginToBuf, CMD_SCLoginRet, false},
    {CMD_CSGetConfig, &P::packCSGetConfigToBuf, CMD_SCUpdateConfig, true},
    {CMD_CSGetTcpActiveCode, &P::packCSGetTcpActiveCodeToBuf, CMD_SCGetTcpActiveCodeRet, true},
    {CMD_CSSetPSig, &P::packCSSetPSigToBuf, CMD_SCSetPSigRet, false},
    {CMD_CSGetPSigRound, &P::packGetPSigRoundToBuf, CMD_SCGetPSigRoundRet, false},
    {CMD_CSGetPSigBatch, &P::packGetPSigBatchToBuf, CMD_SCGetPSigBatchRet, false},
    {CMD_CSGetRecommend, &P::packCSGetRecommendToBuf, CMD_SCGetRecommendRet, false},
    // Voice signals are answered by pushes, never by a callback.
    {CMD_CSTransVoip, &P::packCSTransVoipToBuf, 0, false},
    {CMD_CSSetCliConf, &P::packCSSetCliConfToBuf, CMD_SCSetCliConf, false},
    {CMD_CSSetPInfo, &P::packCSSetPInfoToBuf, CMD_SCSetPInfoRet, false},
    {CMD_CSGetPInfoRound, &P::packCSGetPInfoRoundToBuf, 0, false},
    {CMD_CSGetPInfoBatch, &P::packCSGetPInfoBatchToBuf, CMD_SCGetPInfoBatchRet, false},
    {CMD_CSGetNearbyFriends, &P::packGetNearbyFriendsToBuf, CMD_SCGetNearbyFriends, false},
    {CMD_CSExChangeBusinessCards, &P::packExChangeBusinessCardsToBuf, CMD_SCExChangeBusinessCards, false},
    {CMD_CSDispatchBusinessCard, &P::packDispatchBusinessCardToBuf, CMD_SCDispatchBusinessCard, false},
    {CMD_CSTransGroup, &P::packCSTransGroupToBuf, CMD_SCTransGroup, false},
    {CMD_CSGetSmartStatus, &P::packCSGetSmartStatusToBuf, CMD_SCGetSmartStatusRet, false},
    {CMD_CSGetSmsVerifyCode, &P::packCSGetSmsVerifyCodeToBuf, CMD_SCGetSmsVerifyCodeRet, false},
    {CMD_CSCheckSmsVerifyCode, &P::packCSCheckSmsVerifyCodeToBuf, 0, false},
    {CMD_CSGetTcpVerifyCode, &P::packCSGetTcpVerifyCodeToBuf, CMD_SCGetTcpVerifyCodeRet, false},
    {CMD_CSTransLivePlugin, &P::packCSPluginPackToBuf, CMD_SCTransLivePlugin, true},
    {CMD_CSGetCommonStatus, &P::packCSGetCommonStatusToBuf, CMD_SCGetCommonStatusRet, false},
    {CMD_CSRegisterOut, &P::packCSRegisterOutToBuf, CMD_SCRegisterOutRet, true},
};

}  // namespace

const ZrCommand* ZrCommandTable::find(int32_t cmd) {
    const auto* it = std::lower_bound(std::begin(kCommands), std::end(kCommands), cmd,
                                      [](const ZrCommand& c, int32_t n) { return c.cmd < n; });
    return it != std::end(kCommands) && it->cmd == cmd ? it : nullptr;
}

const ZrCommand* ZrCommandTable::findByName(std::string_view name) {
    // Built once: every request goes out by name, and the names are many.
    // Looked up by the view itself: no text is built per request.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    static const auto* byName = [] {
        auto* index = new std::unordered_map<std::string, const ZrCommand*, Hash, std::equal_to<>>();
        for (const ZrCommand& c : kCommands) index->emplace(etos(static_cast<Cmd>(c.cmd)), &c);
        return index;
    }();
    const auto it = byName->find(name);
    return it == byName->end() ? nullptr : it->second;
}

int32_t ZrCommandTable::getRespFromReq(int32_t cmd) {
    const ZrCommand* c = find(cmd);
    return c ? c->response : 0;
}

bool ZrCommandTable::answersOpenRequest(int32_t response) {
    return response > 0 && std::any_of(std::begin(kCommands), std::end(kCommands),
                                       [response](const ZrCommand& c) { return c.open && c.response == response; });
}
