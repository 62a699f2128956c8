// Results of the signature, personal-information, nearby, card and recommendation answers.
#include <charconv>

#include "Classes/Kernel/ImProtocol/NvSondeUserAbility.h"
#include "Classes/Kernel/ImProtocol/Plenn/BusinessCard.h"
#include "Classes/Kernel/ImProtocol/Plenn/Cmd.h"
#include "Classes/Kernel/ImProtocol/Plenn/NearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoAbility.h"
#include "Classes/Kernel/ImProtocol/Plenn/ResponseDecoders.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCExChangeBusinessCards.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetNearbyFriends.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPInfoBatchRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPInfoRoundRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPSigBatchRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetPSigRoundRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetRecommendRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCGetUserInfoRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCSetPSigRet.h"
#include "Classes/Kernel/ImProtocol/Plenn/SCSetUserInfoRet.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Classes/Kernel/ImProtocol/ZrCardObject.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResults.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"

namespace {

constexpr int64_t kFreeCallAbility = 0x100;

pf::Array signatureObjects(const ZrResponseResults& results, const std::vector<PLENN::SignatureItem>& items) {
    pf::Array out;
    for (const auto& item : items) out.push_back(results.signatureObject(item));
    return out;
}

}  // namespace

pf::Dict ZrResponseResults::signatureObject(const PLENN::SignatureItem& item) const {
    return {{"signature", item.signature}, {"userId", ZrCardObject::idInfo2Obj(item.userId, env_)}};
}

pf::Array ZrResponseResults::parsePInfoItems(const std::vector<PLENN::PInfoRetItem>& items,
                                             pf::Array& uuidPairs) const {
    pf::Array abilities;
    for (const auto& item : items) {
        if (item.itemType != 1) continue;
        // An item whose ability bits do not read is passed over rather than failing the others.
        PLENN::PInfoAbility ability;
        if (ZrBodyDecoder::read(item.itemData, ability) != ZrDecodeStatus::Ok) continue;
        // The number is looked up before the pair is recorded, as the contact store expects.
        const auto phone = env_.uuidToMobile(item.id.uuid);
        recordPair(item.id, uuidPairs);
        if (phone)
            abilities.push_back(std::make_shared<NvSondeUserAbility>(*phone, (ability.flags & kFreeCallAbility) != 0));
    }
    return abilities;
}

bool ZrResponseResults::cardResult(const PLENN::Frame& frame, ZrResponseResult& r) const {
    switch (frame.cmd) {
    case PLENN::CMD_SCSetPSigRet: {
        PLENN::SCSetPSigRet ret;
        if (decoded(frame, PLENN::decodeSCSetPSigRet, ret, r)) deliver(r, ZrDelivery::Callback, ret.result);
        return true;
    }
    case PLENN::CMD_SCGetPSigRoundRet: {
        PLENN::SCGetPSigRoundRet ret;
        if (decoded(frame, PLENN::decodeSCGetPSigRoundRet, ret, r))
            deliver(r, ZrDelivery::Push,
                    pf::Dict{{"cook", ret.cookie},
                             {"roundInterval", ret.roundInterval},
                             {"packNumber", ret.packNumber},
                             {"packSeq", ret.packSeq},
                             {"changedPSigs", signatureObjects(*this, ret.changedPSigs)}});
        return true;
    }
    case PLENN::CMD_SCGetPSigBatchRet: {
        PLENN::SCGetPSigBatchRet ret;
        if (decoded(frame, PLENN::decodeSCGetPSigBatchRet, ret, r))
            deliver(r, ZrDelivery::Push, pf::Dict{{"changedPSigs", signatureObjects(*this, ret.changedPSigs)}});
        return true;
    }
    case PLENN::CMD_SCGetPInfoRoundRet: {
        PLENN::SCGetPInfoRoundRet ret;
        if (decoded(frame, PLENN::decodeSCGetPInfoRoundRet, ret, r))
            deliver(r, ZrDelivery::Push,
                    pf::Dict{{"cookie", ret.cookie},
                             {"roundInterval", ret.roundInterval},
                             {"packNum", ret.packNum},
                             {"packSeq", ret.packSeq},
                             {"sondeUsers", parsePInfoItems(ret.items, r.uuidPairs)}});
        return true;
    }
    case PLENN::CMD_SCGetPInfoBatchRet: {
        PLENN::SCGetPInfoBatchRet ret;
        if (decoded(frame, PLENN::decodeSCGetPInfoBatchRet, ret, r))
            deliver(r, ZrDelivery::Callback, parsePInfoItems(ret.items, r.uuidPairs));
        return true;
    }
    case PLENN::CMD_SCExChangeBusinessCards: {
        PLENN::SCExChangeBusinessCards ret;
        if (decoded(frame, PLENN::decodeSCExChangeBusinessCards, ret, r))
            deliver(r, ZrDelivery::Callback, ret.result);
        return true;
    }
    default: return userCardResult(frame, r);
    }
}

bool ZrResponseResults::userCardResult(const PLENN::Frame& frame, ZrResponseResult& r) const {
    switch (frame.cmd) {
    case PLENN::CMD_SCGetNearbyFriends: {
        PLENN::SCGetNearbyFriends ret;
        if (!decoded(frame, PLENN::decodeSCGetNearbyFriends, ret, r)) return true;
        pf::Array cards;
        for (const auto& bytes : ret.friends) {
            // One user's card that does not read leaves out that user only.
            PLENN::NearbyFriends nearby;
            if (ZrBodyDecoder::read(bytes, nearby) != ZrDecodeStatus::Ok) continue;
            recordPair(nearby.id, r.uuidPairs);
            cards.push_back(pf::Dict{{"mobile", env_.fromIntToNorStr(nearby.id.tel)},
                                     {"facetime", 1},
                                     {"facedownurl", nearby.faceUrl},
                                     {"nickname", nearby.nickname}});
        }
        deliver(r, ZrDelivery::Callback, std::move(cards));
        return true;
    }
    case PLENN::CMD_SCDispatchBusinessCard: {
        PLENN::BusinessCard ret;
        if (decoded(frame, PLENN::decodeSCDispatchBusinessCard, ret, r)) {
            pf::Dict card = ZrCardObject::parserUserInfo(ret.fields);
            card["mobile"] = env_.fromIntToNorStr(ret.from.tel);
            deliver(r, ZrDelivery::Push, std::move(card));
        }
        return true;
    }
    case PLENN::CMD_SCSetUserInfoRet: {
        PLENN::SCSetUserInfoRet ret;
        if (decoded(frame, PLENN::decodeSCSetUserInfoRet, ret, r))
            deliver(r, ZrDelivery::Callback, pf::Dict{{"ret", ret.ret}, {"facetime", ret.facetime}});
        return true;
    }
    case PLENN::CMD_SCGetUserInfoRet: {
        PLENN::SCGetUserInfoRet ret;
        if (!decoded(frame, PLENN::decodeSCGetUserInfoRet, ret, r)) return true;
        // An empty list is an answer too: the caller hears of it instead of waiting for a time-out.
        pf::Array cards;
        for (const auto& c : ret.cards) {
            pf::Dict card = ZrCardObject::parserUserInfo(c.fields);
            card["mobile"] = env_.fromIntToNorStr(c.id.tel);
            card["datatime"] = c.cardTime <= 0 ? int64_t(1) : int64_t(uint32_t(c.cardTime));
            cards.push_back(std::move(card));
        }
        deliver(r, ZrDelivery::Callback, std::move(cards));
        return true;
    }
    case PLENN::CMD_SCGetRecommendRet: {
        PLENN::SCGetRecommendRet ret;
        if (!decoded(frame, PLENN::decodeSCGetRecommendRet, ret, r)) return true;
        pf::Array cards;
        for (const auto& item : ret.recommends) {
            int64_t mid = 0;
            std::from_chars(item.mid.data(), item.mid.data() + item.mid.size(), mid);
            pf::Dict card = ZrCardObject::parserUserInfo(item.fields);
            card["mobile"] = std::to_string(env_.midToPhone(mid));
            cards.push_back(std::move(card));
        }
        deliver(r, ZrDelivery::Push,
                pf::Dict{{"retCode", ret.retCode},
                         {"condType", ret.condType},
                         {"packNum", ret.packNum},
                         {"packSeq", ret.packSeq},
                         {"recommends", std::move(cards)}});
        return true;
    }
    default: return false;
    }
}
