#pragma once
// Turns the body of a received answer or push into what its callback or target receives: the
// dictionaries, card, status, ability and plug-in objects of each command. Objects travel as
// dictionaries of their properties (cards and ids as ZrCardObject makes them).
#include <vector>

#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/Plenn/PInfoRetItem.h"
#include "Classes/Kernel/ImProtocol/Plenn/SignatureItem.h"
#include "Classes/Kernel/ImProtocol/ZrResponseResult.h"

class ZrPackEnvironment;
class ZrResultEnvironment;

class ZrResponseResults {
public:
    ZrResponseResults(const ZrPackEnvironment& keys, const ZrResultEnvironment& env) : keys_(keys), env_(env) {}

    // The result of a frame whose head reported success. Pushed chat messages go through
    // ZrPushMsgReader and group answers through the group handling; both give no result here,
    // nor does any command the client ignores.
    ZrResponseResult resultFor(const PLENN::Frame& frame) const;

    // {"signature", "userId"} of one signature.
    pf::Dict signatureObject(const PLENN::SignatureItem& item) const;
    // The abilities (NvSondeUserAbility) of every free-call item whose user's number is known,
    // in list order; every item's id pair is recorded after its number was looked up.
    pf::Array parsePInfoItems(const std::vector<PLENN::PInfoRetItem>& items, pf::Array& uuidPairs) const;
    // A status (NvCommonStatus) with the number when the account number maps to a known one.
    pf::Value commonStatusObject(int64_t uuid, int32_t type, int32_t status) const;

private:
    template <class T, class D>
    bool decoded(const PLENN::Frame& frame, D decoder, T& out, ZrResponseResult& r) const {
        r.status = decoder(frame.body, frame.encryptType, out, keys_);
        return r.status == ZrDecodeStatus::Ok;
    }
    static void deliver(ZrResponseResult& r, ZrDelivery delivery, pf::Value value) {
        r.delivery = delivery;
        r.value = std::move(value);
    }
    void recordPair(const PLENN::IdInfo& id, pf::Array& uuidPairs) const;

    // By family of answers.
    bool messageResult(const PLENN::Frame& frame, ZrResponseResult& r) const;
    bool accountResult(const PLENN::Frame& frame, ZrResponseResult& r) const;
    bool activationResult(const PLENN::Frame& frame, ZrResponseResult& r) const;
    bool cardResult(const PLENN::Frame& frame, ZrResponseResult& r) const;
    bool userCardResult(const PLENN::Frame& frame, ZrResponseResult& r) const;
    bool statusResult(const PLENN::Frame& frame, ZrResponseResult& r) const;
    void pluginResult(const PLENN::Frame& frame, ZrResponseResult& r) const;

    const ZrPackEnvironment& keys_;
    const ZrResultEnvironment& env_;
};
