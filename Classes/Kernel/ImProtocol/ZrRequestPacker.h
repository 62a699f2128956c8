#pragma once
// Fills the request bodies of the new protocol from the request engine's argument values and
// builds their frames. Every pack operation replaces buf with the frame and returns its sequence
// number, or -1 with buf empty when a required argument is missing or malformed. A message of a
// kind that is not sent answers 0 with buf empty.
//
// Objects in the arguments travel as dictionaries of their properties: a message entity as
// {"content", "mobile", "groupid", "svrId", "time" (seconds), "state", "cType"}; a person card as
// {"mobile", "nickname", "datatime", "facetime", "facedownurl", "fields": {"<type>": [texts]}};
// a plug-in as {"pluginUuid", "pluginId", "pluginVersion", "pluginLocalStatus"}.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/Plenn/IdInfo.h"
#include "Classes/Kernel/ImProtocol/Plenn/MsgHead.h"
#include "Classes/Kernel/ImProtocol/Plenn/UserCard.h"
#include "Classes/Kernel/ImProtocol/PlennGrp/GrpMember.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Value.h"

class ZrPackEnvironment;
namespace PLENNVoip {
struct VoipPacket;
}

class ZrRequestPacker {
public:
    explicit ZrRequestPacker(const ZrPackEnvironment& env) : env_(env) {}

    // Messages (CMD_CSSendMsg and the receipts).
    int32_t packCSSendMsgToBuf(const pf::Value& arg, pf::Data& buf);  // chooses by "MSG_TYPE" and cType
    int32_t packCSSendTxtMsgToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSendStreamMsgToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSendPockHeadToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSendExchangeCardToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSHasReadedMSgToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetResetInfoToBuf(const pf::Value& arg, pf::Data& buf);

    // Session and account.
    int32_t packCSUploadStuffToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSReConnectedMsgToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetSessionKeyToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetSmsActiveCodeToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetTcpActiveCodeToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSHelloToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSRegisterOutToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSCheckSmsActiveCodeToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSCheckUserActivedToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSLoginToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetConfigToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSetCliConfToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetSmsVerifyCodeToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSCheckSmsVerifyCodeToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetTcpVerifyCodeToBuf(const pf::Value& arg, pf::Data& buf);

    // Cards, signatures, personal information and status.
    int32_t packCSChkGrpMemberMsgToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSetUserInfoToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetUserInfoToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSetPSigToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packGetPSigRoundToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packGetPSigBatchToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetRecommendToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSSetPInfoToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetPInfoRoundToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetPInfoBatchToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packGetNearbyFriendsToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packExChangeBusinessCardsToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packDispatchBusinessCardToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetSmartStatusToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSPluginPackToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSGetCommonStatusToBuf(const pf::Value& arg, pf::Data& buf);
    // The big picture of a file key, on the picture data channel.
    int32_t packBigPicReqFileKey(pf::Data& buf, const std::string& fileKey);

    // Groups and voice calls.
    int32_t packCSTransGroupToBuf(const pf::Value& arg, pf::Data& buf);
    int32_t packCSTransVoipToBuf(const pf::Value& arg, pf::Data& buf);
    // Fills a voice packet of the argument's signal; an unknown signal gives command 0 and no
    // payload.
    void packVoipPackToVoipObj(const pf::Value& arg, PLENNVoip::VoipPacket& packet);
    // The VoIP sequence counter, raised before each envelope.
    int32_t voip_seqNo() const { return voipSeqNo_; }
    void seedVoipSeqNo(int32_t value) { voipSeqNo_ = value; }

    // The eight 32-bit words of a push token given as its text "<%08x ... %08x>" or as its
    // bytes; missing words are 0, and an absent or empty token gives no words.
    static std::vector<int32_t> pushTokenWords(const pf::Value& token);
    // The channel number of the bundle's channel file: its text trimmed of white space, as a
    // 64-bit number (0 for none).
    static int64_t channelNumber(const std::string& text);

    // A card's values of one field type, as its getDataForType: gives them.
    static std::vector<std::string> cardValues(const pf::Value& card, int type);

private:
    // The id of a national-form number: the number in international form with the own account
    // number when it is the own number, else the account number known for it.
    PLENN::IdInfo idFor(const std::string& national, int32_t type) const;
    // The same beside the own id already made (its tel empty when there is no own number).
    PLENN::IdInfo idFor(const std::string& national, int32_t type, const PLENN::IdInfo& own, bool hasOwn) const;
    PLENN::IdInfo ownId(int32_t type = 1) const;
    PLENN::IdInfo ownIdOf(const std::optional<std::string>& own, int32_t type) const;
    PLENN::MsgHead msgHeadFor(const pf::Value& entity, int32_t msgType, bool toAlways) const;
    PLENNGrp::GrpMember memberFor(const std::string& mobile) const;
    std::vector<PLENNGrp::GrpMember> membersFor(const pf::Value& mobiles) const;
    int32_t sendMsg(PLENN::MsgHead head, pf::Data payload, pf::Data& buf);
    static std::string joined(const std::vector<std::string>& values, const std::string& separator);
    // The bytes of a data argument; none for any other value.
    static pf::Data bytesOf(const pf::Value& v);

    // The frame flag of every request this packer builds, bar pictures.
    static constexpr int32_t kFlagNew = -2;

    const ZrPackEnvironment& env_;
    int32_t voipSeqNo_ = 0;
};
