#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"

#include <algorithm>
#include <array>
#include <utility>

namespace PLENN {

namespace {

constexpr std::pair<Cmd, std::string_view> kNames[] = {
    {CMD_CSSendMsg, "CMD_CSSendMsg"},
    {CMD_CSMsgReaded, "CMD_CSMsgReaded"},
    {CMD_CSUploadStuff, "CMD_CSUploadStuff"},
    {CMD_CSReConnected, "CMD_CSReConnected"},
    {CMD_CSCheckGroupMember, "CMD_CSCheckGroupMember"},
    {CMD_CSGetSessionKey, "CMD_CSGetSessionKey"},
    {CMD_CSSetUserInfo, "CMD_CSSetUserInfo"},
    {CMD_CSGetResetInfo, "CMD_CSGetResetInfo"},
    {CMD_CSGetSmsActiveCode, "CMD_CSGetSmsActiveCode"},
    {CMD_CSCheckSmsActiveCode, "CMD_CSCheckSmsActiveCode"},
    {CMD_CSCheckUserActived, "CMD_CSCheckUserActived"},
    {CMD_CSGetUserInfo, "CMD_CSGetUserInfo"},
    {CMD_CSHello, "CMD_CSHello"},
    {CMD_CSLogin, "CMD_CSLogin"},
    {CMD_CSGetConfig, "CMD_CSGetConfig"},
    {CMD_CSGetVerifyCode, "CMD_CSGetVerifyCode"},
    {CMD_CSCheckVerifyCode, "CMD_CSCheckVerifyCode"},
    {CMD_CSMsgRecved, "CMD_CSMsgRecved"},
    {CMD_CSGetTcpActiveCode, "CMD_CSGetTcpActiveCode"},
    {CMD_CSSetPSig, "CMD_CSSetPSig"},
    {CMD_CSGetPSigRound, "CMD_CSGetPSigRound"},
    {CMD_CSGetPSigBatch, "CMD_CSGetPSigBatch"},
    {CMD_CSGetRecommend, "CMD_CSGetRecommend"},
    {CMD_CSTransChatRoom, "CMD_CSTransChatRoom"},
    {CMD_CSTransVoip, "CMD_CSTransVoip"},
    {CMD_CSSetCliConf, "CMD_CSSetCliConf"},
    {CMD_CSSetPInfo, "CMD_CSSetPInfo"},
    {CMD_CSGetPInfoRound, "CMD_CSGetPInfoRound"},
    {CMD_CSGetPInfoBatch, "CMD_CSGetPInfoBatch"},
    {CMD_CSGetNearbyFriends, "CMD_CSGetNearbyFriends"},
    {CMD_CSExChangeBusinessCards, "CMD_CSExChangeBusinessCards"},
    {CMD_CSDispatchBusinessCard, "CMD_CSDispatchBusinessCard"},
    {CMD_CSTransGroup, "CMD_CSTransGroup"},
    {CMD_CSCheckFriend, "CMD_CSCheckFriend"},
    {CMD_CSDelFriends, "CMD_CSDelFriends"},
    {CMD_CSTransQute, "CMD_CSTransQute"},
    {CMD_CSTransQuteActive, "CMD_CSTransQuteActive"},
    {CMD_CSGetSmartStatus, "CMD_CSGetSmartStatus"},
    {CMD_CSGetSmsVerifyCode, "CMD_CSGetSmsVerifyCode"},
    {CMD_CSCheckSmsVerifyCode, "CMD_CSCheckSmsVerifyCode"},
    {CMD_CSGetTcpVerifyCode, "CMD_CSGetTcpVerifyCode"},
    {CMD_CSGetFriendsPersonalInfo, "CMD_CSGetFriendsPersonalInfo"},
    {CMD_CSAddMidInfo, "CMD_CSAddMidInfo"},
    {CMD_CSGetMidInfo, "CMD_CSGetMidInfo"},
    {CMD_CSModMidInfo, "CMD_CSModMidInfo"},
    {CMD_CSDelMidInfo, "CMD_CSDelMidInfo"},
    {CMD_CSGetFriWithCookie, "CMD_CSGetFriWithCookie"},
    {CMD_CSTransLivePlugin, "CMD_CSTransLivePlugin"},
    {CMD_CSGetCommonStatus, "CMD_CSGetCommonStatus"},
    {CMD_CSRegisterOut, "CMD_CSRegisterOut"},
    {CMD_CSGetBatchLBSPos, "CMD_CSGetBatchLBSPos"},
    {CMD_CSTransNotice, "CMD_CSTransNotice"},
    {CMD_CSSearchByIResult, "CMD_CSSearchByIResult"},
    {CMD_CSPeekMyMsg, "CMD_CSPeekMyMsg"},
    {CMD_SCSendMsgRet, "CMD_SCSendMsgRet"},
    {CMD_SCPushMsg, "CMD_SCPushMsg"},
    {CMD_SCMsgRecved, "CMD_SCMsgRecved"},
    {CMD_SCMsgReaded, "CMD_SCMsgReaded"},
    {CMD_SCSetStuff, "CMD_SCSetStuff"},
    {CMD_SCRequireStuff, "CMD_SCRequireStuff"},
    {CMD_SCResetStream, "CMD_SCResetStream"},
    {CMD_SCGroupMemberChanged, "CMD_SCGroupMemberChanged"},
    {CMD_SCReLogin, "CMD_SCReLogin"},
    {CMD_SCGetSessionKeyRet, "CMD_SCGetSessionKeyRet"},
    {CMD_SCGetSmsActiveCodeRet, "CMD_SCGetSmsActiveCodeRet"},
    {CMD_SCCheckActiveCodeRet, "CMD_SCCheckActiveCodeRet"},
    {CMD_SCCheckUserActivedRet, "CMD_SCCheckUserActivedRet"},
    {CMD_SCGetUserInfoRet, "CMD_SCGetUserInfoRet"},
    {CMD_SCLoginRet, "CMD_SCLoginRet"},
    {CMD_SCUpdateConfig, "CMD_SCUpdateConfig"},
    {CMD_SCPushVerifyCode, "CMD_SCPushVerifyCode"},
    {CMD_SCCheckVerifyCodeRet, "CMD_SCCheckVerifyCodeRet"},
    {CMD_SCMsgReadedRet, "CMD_SCMsgReadedRet"},
    {CMD_SCGetResetInfoRet, "CMD_SCGetResetInfoRet"},
    {CMD_SCSetUserInfoRet, "CMD_SCSetUserInfoRet"},
    {CMD_SCGetTcpActiveCodeRet, "CMD_SCGetTcpActiveCodeRet"},
    {CMD_SCSetPSigRet, "CMD_SCSetPSigRet"},
    {CMD_SCGetPSigRoundRet, "CMD_SCGetPSigRoundRet"},
    {CMD_SCGetPSigBatchRet, "CMD_SCGetPSigBatchRet"},
    {CMD_SCGetRecommendRet, "CMD_SCGetRecommendRet"},
    {CMD_SCTransChatRoom, "CMD_SCTransChatRoom"},
    {CMD_SCTransVoip, "CMD_SCTransVoip"},
    {CMD_SCSetCliConf, "CMD_SCSetCliConf"},
    {CMD_SCSetPInfoRet, "CMD_SCSetPInfoRet"},
    {CMD_SCGetPInfoRoundRet, "CMD_SCGetPInfoRoundRet"},
    {CMD_SCGetPInfoBatchRet, "CMD_SCGetPInfoBatchRet"},
    {CMD_SCGetNearbyFriends, "CMD_SCGetNearbyFriends"},
    {CMD_SCExChangeBusinessCards, "CMD_SCExChangeBusinessCards"},
    {CMD_SCDispatchBusinessCard, "CMD_SCDispatchBusinessCard"},
    {CMD_SCTransGroup, "CMD_SCTransGroup"},
    {CMD_SCCheckFriend, "CMD_SCCheckFriend"},
    {CMD_SCDelFriendsRet, "CMD_SCDelFriendsRet"},
    {CMD_SCTransQute, "CMD_SCTransQute"},
    {CMD_SCTransQuteActive, "CMD_SCTransQuteActive"},
    {CMD_SCGetSmartStatusRet, "CMD_SCGetSmartStatusRet"},
    {CMD_SCGetPlennFriendsNew, "CMD_SCGetPlennFriendsNew"},
    {CMD_SCChangeMainAccountRet, "CMD_SCChangeMainAccountRet"},
    {CMD_SCGetSmsVerifyCodeRet, "CMD_SCGetSmsVerifyCodeRet"},
    {CMD_SCGetTcpVerifyCodeRet, "CMD_SCGetTcpVerifyCodeRet"},
    {CMD_SCGetFriendsPersonalInfo, "CMD_SCGetFriendsPersonalInfo"},
    {CMD_SCAddMidInfo, "CMD_SCAddMidInfo"},
    {CMD_SCGetMidInfo, "CMD_SCGetMidInfo"},
    {CMD_SCModMidInfo, "CMD_SCModMidInfo"},
    {CMD_SCDelMidInfo, "CMD_SCDelMidInfo"},
    {CMD_SCGetFriWithCookieRet, "CMD_SCGetFriWithCookieRet"},
    {CMD_SCTransLivePlugin, "CMD_SCTransLivePlugin"},
    {CMD_SCKeyError, "CMD_SCKeyError"},
    {CMD_SCGetCommonStatusRet, "CMD_SCGetCommonStatusRet"},
    {CMD_SCSendCommonStatus, "CMD_SCSendCommonStatus"},
    {CMD_SCRegisterOutRet, "CMD_SCRegisterOutRet"},
    {CMD_SCRedirect, "CMD_SCRedirect"},
    {CMD_SCGetBatchLBSPosRet, "CMD_SCGetBatchLBSPosRet"},
    {CMD_SCTransNotice, "CMD_SCTransNotice"},
    {CMD_SCSearchByIResult, "CMD_SCSearchByIResult"},
    {CMD_SCPeekMyMsg, "CMD_SCPeekMyMsg"},
    {DAT_CSGetPic, "DAT_CSGetPic"},
    {DAT_SCGetPicRet, "DAT_SCGetPicRet"},
};

}  // namespace

std::string etos(const Cmd& e) { return std::string(nameOf(e)); }

std::string_view nameOf(Cmd e) {
    // By number, for the key of every request and answer.
    static const auto byNumber = [] {
        std::array<std::pair<Cmd, std::string_view>, std::size(kNames)> sorted;
        std::copy(std::begin(kNames), std::end(kNames), sorted.begin());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return sorted;
    }();
    const auto it = std::lower_bound(byNumber.begin(), byNumber.end(), e,
                                     [](const auto& p, Cmd value) { return p.first < value; });
    return it == byNumber.end() || it->first != e ? std::string_view() : it->second;
}

int stoe(std::string_view s, Cmd& e) {
    const auto* it = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& p) { return p.second == s; });
    if (it == std::end(kNames)) return -1;
    e = it->first;
    return 0;
}

}  // namespace PLENN
