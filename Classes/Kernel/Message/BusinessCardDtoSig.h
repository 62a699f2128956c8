#pragma once
// The messaging side's table of numbers and their messaging user ids. So far it holds only
// the pairs and the look-ups the contacts model needs; it is read from the loading thread too.
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class BusinessCardDtoSig : public pf::Object {
public:
    static BusinessCardDtoSig& GetInstance();

    // Whether the number (key form) has a non-empty messaging id.
    bool uuidExist(const std::string& number) const;
    // Stores every new number and every changed id of the {"tel", "uuid"} entries; answers the
    // entries that were not already known unchanged, or null for an empty list.
    pf::Value addUuidAndTelPair(const pf::Array& pairs);
    // The messaging id of the number, none when it has none.
    std::optional<std::string> mobileToUuid(const std::string& number) const;
    // The first number (in key order) holding the id, none when no number does.
    std::optional<std::string> uuidToMobile(const std::string& uuid) const;
    // The stored signature of the number; none are kept yet.
    virtual std::string getFriendSigByTel(const std::string& /*number*/) const { return {}; }
    // Loads the number's signature first.
    virtual std::string getFriendSigByTelInDetail(const std::string& number) { return getFriendSigByTel(number); }
    // The friends' signatures: all of them after a login, those changed since the stored
    // cookie after a reconnect; not fetched yet.
    virtual void getFriendSigWithoutCookie() {}
    virtual void getFriendSigsWithCookie() {}
    // What the friend matching asks: the signatures of a batch of {"tel", "uuid"} users, the
    // saving of new pairs (run on the work queue) and the own signature; not kept yet.
    virtual void getPSigBatch(const pf::Array& /*users*/) {}
    virtual void saveUuid(const pf::Value& /*pairs*/) {}
    virtual void getSelfSigFromSer() {}

private:
    // Drops the number from the id's entry of the reverse map; the lock is held.
    void forgetReverse(const std::string& uuid, const std::string& tel);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> uuidAndTel_;
    // The same pairs the other way round, so an id is found without a scan.
    std::map<std::string, std::set<std::string>> telsByUuid_;
};
