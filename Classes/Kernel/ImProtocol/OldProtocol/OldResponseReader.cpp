#include "Classes/Kernel/ImProtocol/OldProtocol/OldResponseReader.h"

#include <string>

#include "Classes/Common/BaseLib/KirazInputStream.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/CardField.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Cmd.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/KeyError.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MIDMatchResult.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespBumpForOtherConfirm.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespCheckActivateCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespDownLoadFile.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespFileRecord.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespGetBatchInfo.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespGetFriend.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespGetInfo.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespGetOffLineMsg.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespInfoRecord.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespLogin.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/RespLongActivateCode.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/UserId.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/VerifyPicture.h"

namespace ImProtocol {

namespace {

// Field types of 13 and above stand for the catch-all type 100.
constexpr int32_t kOtherFieldType = 100;

template <class Body>
Body decodeBody(const pf::Data& bytes) {
    Body b;
    b.decode(bytes);
    return b;
}

UserId decodeHead(const pf::Data& bytes) {
    marsk::KirazInputStream is(bytes.data(), bytes.size());
    UserId head;
    is.read(head, 0, true);
    return head;
}

pf::Dict card(int64_t mid, int32_t dataTime, const std::vector<CardField>& fields) {
    pf::Array out;
    for (const CardField& f : fields) {
        out.push_back(pf::Dict{{"type", f.type}, {"value", pf::stringFromData(f.value)}});
    }
    return pf::Dict{{"mid", std::to_string(mid)}, {"datatime", dataTime}, {"fields", std::move(out)}};
}

// The picture push and the refresh answer: the picture, then the prompt, stopping at the
// first that is missing.
pf::Dict pictureDict(const pf::Data& picture, const std::string& prompt) {
    pf::Dict d;
    if (picture.empty()) return d;
    d["image"] = picture;
    if (!prompt.empty()) d["prompt"] = prompt;
    return d;
}

OldResponse resp(std::string key, pf::Value value) { return OldResponse{std::move(key), std::move(value), false}; }

std::optional<OldResponse> readLogin(const pf::Data& body) {
    const auto r = decodeBody<RespLogin>(body);
    return resp("ReqLogin", pf::Dict{{"helloTime", std::to_string(r.helloInterval())},
                                     {"code", std::to_string(r.head.result)},
                                     {"reason", r.reasonText()},
                                     {"strResult", r.resultText()}});
}

std::optional<OldResponse> readLongActivateCode(const pf::Data& body) {
    const auto r = decodeBody<RespLongActivateCode>(body);
    pf::Dict d{{"replyCode", std::to_string(r.head.result)}};
    if (r.head.result == 0) {
        d["activeCode"] = r.activeCode;
        d["accessNum"] = r.accessNum;
    }
    return resp("ReqLongActivateCode", std::move(d));
}

std::optional<OldResponse> readKeyError(const pf::Data& body) {
    const auto r = decodeBody<KeyError>(body);
    pf::Dict d{{"errorType", std::to_string(r.errorType)}};
    if (!r.reason.empty()) d["reason"] = r.reason;
    return resp("KeyError", std::move(d));
}

std::optional<OldResponse> readGetInfo(const pf::Data& body, int32_t seq) {
    const auto r = decodeBody<RespGetInfo>(body);
    if (r.exists == 0) return std::nullopt;
    return resp("BusinessCardLoadData_" + std::to_string(seq), card(r.owner, r.dataTime, r.fields));
}

std::optional<OldResponse> readBatchInfo(const pf::Data& body) {
    const auto r = decodeBody<RespGetBatchInfo>(body);
    if (r.cards.empty()) return std::nullopt;
    pf::Array cards;
    for (const BatchCard& c : r.cards) cards.push_back(card(c.owner, c.dataTime, c.fields));
    return resp("ReqFriendBatchInfo", std::move(cards));
}

std::optional<OldResponse> readGetFriend(const pf::Data& body) {
    const auto r = decodeBody<RespGetFriend>(body);
    pf::Array list;
    for (const FriendItem& f : r.friends) {
        list.push_back(pf::Dict{{"tel", std::to_string(f.tel)}, {"Nature", f.nature}, {"uuid", std::to_string(f.uuid)}});
    }
    return resp("ReqGetFriend", pf::Dict{{"FriList", std::move(list)}, {"TotalNum", r.totalNum}, {"EndSeq", r.endSeq}});
}

std::optional<OldResponse> readMatchResult(const pf::Data& body) {
    const auto r = decodeBody<MIDMatchResult>(body);
    pf::Array mids;
    for (int64_t m : r.mids) mids.push_back(std::to_string(m));
    return resp("ReqMIDMatchResult", pf::Dict{{"Mids4MB", std::move(mids)}, {"code", 0}});
}

std::optional<OldResponse> readBumpConfirm(const pf::Data& body) {
    const auto r = decodeBody<RespBumpForOtherConfirm>(body);
    pf::Dict d{{"OtherMID", r.otherMid}};
    if (r.otherMid > 0) {
        std::vector<CardField> fields;
        for (const auto& [key, text] : r.card) {
            CardField f;
            f.type = static_cast<int8_t>(key >= CardField::kTypeCount ? kOtherFieldType : key);
            f.value = pf::dataFromString(text);
            fields.push_back(std::move(f));
        }
        d["BusiDto"] = card(r.otherMid, 0, fields);
    }
    return resp("RespBumpForOtherConfirm", std::move(d));
}

}  // namespace

std::optional<OldResponse> OldResponseReader::read(int32_t cmd, const pf::Data& body, int32_t seq) {
    switch (cmd) {
    case CMD_RespCheckActivateCode:
        return resp("ReqCheckActivateCode", std::to_string(decodeBody<RespCheckActivateCode>(body).head.result));
    case CMD_RespLongActivateCode:
        return readLongActivateCode(body);
    case CMD_RespLogin:
        return readLogin(body);
    case CMD_VerifyCode: {
        const auto r = decodeBody<VerifyPicture>(body);
        return resp("VerifyCode", pictureDict(r.picture, r.prompt));
    }
    case CMD_RespCheckVerifyCode: {
        RespInfoRecord r(false);
        r.decode(body);
        return resp("CheckVerifyCode", pf::Dict{{"bResult", r.result}, {"vVerifyCode", r.picture}});
    }
    case CMD_RespRefreshVerifyCode: {
        RespInfoRecord r(true);
        r.decode(body);
        return resp("RefreshVerifyCode", pictureDict(r.picture, r.prompt));
    }
    case CMD_KeyError:
        return readKeyError(body);
    case CMD_RespReported:
        return resp("RespReported", decodeHead(body).result);
    case CMD_RespGetOffLineMsg: {
        const auto r = decodeBody<RespGetOffLineMsg>(body);
        return resp("ReqGetOffLineMsg", pf::Dict{{"iMsgNum", r.msgNum}, {"iLeftMsgNum", r.leftMsgNum}});
    }
    case CMD_RespUpLoadFile: {
        const auto r = decodeBody<RespFileRecord>(body);
        return OldResponse{"ReqUpLoadFile_" + std::to_string(seq),
                           pf::Dict{{"strUrl", r.url}, {"strFileKey", r.fileKey}}, true};
    }
    case CMD_RespDownLoadFile:
        return OldResponse{"ReqDownLoadFile_" + std::to_string(seq), decodeBody<RespDownLoadFile>(body).address, true};
    case CMD_RespSetInfo:
        return resp("BusinessCardSaveData", std::to_string(decodeHead(body).result));
    case CMD_RespGetInfo:
        return readGetInfo(body, seq);
    case CMD_RespGetBatchInfo:
        return readBatchInfo(body);
    case CMD_RespAddFriend:
        return resp("ReqAddFriend", pf::Dict{{"respCode", decodeHead(body).result}, {"seqNumber", seq}});
    case CMD_RespGetFriend:
        return readGetFriend(body);
    case CMD_RespDelFriend:
        return resp("ReqDelFriend", pf::Dict{{"respCode", decodeHead(body).result}, {"seqNumber", seq}});
    case CMD_RespMIDMatchNew:
        return resp("ReqMIDMatchNew", pf::Dict{{"Code", decodeHead(body).result}});
    case CMD_ReqMIDMatchResult:
        return readMatchResult(body);
    // The confirmation goes out under its second version; both versions answer alike.
    case CMD_RespBumpForOtherConfirm:
    case CMD_RespBumpForOtherConfirmV2:
        return readBumpConfirm(body);
    default:
        return std::nullopt;
    }
}

}  // namespace ImProtocol
