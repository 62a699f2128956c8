// Builds the records of older requests from the shared context: each copies the context's
// request head as it is when the builder runs and packs phone numbers into MIDs. The
// activation requests also make the registered number's MID the head's, so the requests after
// them carry it; group requests take the next group sequence.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Core/Data.h"

namespace VELLOSTREL {
struct SUIKey;
}

namespace ImProtocol {

class Context;

class OldRequestBuilder {
public:
    static pf::Data reqHello(const Context& context);
    static pf::Data reqActivateCode(Context& context, int64_t phone, int32_t clientCode);
    static pf::Data reqCheckActivateCode(Context& context, int64_t phone, const std::string& code);
    // A client message (ClientMsg) carrying one part of a voice clip, from the own number.
    static pf::Data reqC2CPttMessage(const Context& context, int64_t ownPhone, int64_t toPhone, bool end,
                                     int16_t partSeq, int32_t clipSeq, const pf::Data& audio, int32_t svrId,
                                     int32_t time);
    // A client message (ClientMsg) of a stored message: its kind, the two numbers (0 for none)
    // and its data.
    static pf::Data reqClientMsg(const Context& context, int16_t kind, int32_t svrId, int64_t senderPhone,
                                 int64_t receiverPhone, int32_t time, const pf::Data& data);
    // The acknowledgement of a server message: its state as the kind, the two numbers (0 for
    // none) and whether it was checked, in a reply head with the own MID.
    static pf::Data respSvrMsg(const Context& context, int16_t state, int32_t svrId, int64_t senderPhone,
                               int64_t receiverPhone, int32_t time, bool checked);
    // One part of a voice clip to a group; the group id goes unpacked.
    static pf::Data reqUpGrpPttMessage(Context& context, int64_t groupId, int64_t ownPhone, bool end, int16_t partSeq,
                                       int32_t clipSeq, const pf::Data& audio, uint32_t svrId, int32_t time);
    static pf::Data reqLoadBusinessCard(const Context& context, int64_t ownerPhone, int32_t stamp);
    static pf::Data reqUpLoadFile(const Context& context, int64_t toPhone, int16_t type, int64_t groupId);
    static pf::Data reqDownLoadFile(const Context& context, int64_t fromPhone, int16_t type,
                                    const std::string& fileKey, int64_t groupId);

    // The unframed records of the HTTP file transfers and of a feedback report.
    static pf::Data upFileKey(int64_t ownPhone, int64_t toPhone, int64_t groupId, int16_t type, int64_t sessionKey);
    static pf::Data downFilePost(int64_t firstPhone, int64_t appId, const std::string& fileKey,
                                 const std::string& sessionKey, int16_t picSize);
    // Fields 0 to 11 filled on a fresh record; an unknown own number is written "10000000000".
    static VELLOSTREL::SUIKey clientInfo(int32_t clientCode, const std::string& deviceId,
                                         const std::string& serverAddress, const std::string& ownMobile);
};

}  // namespace ImProtocol
