#pragma once
// The free-call users' ability and online status. Not built yet: nobody is online.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"

class VellABExpressRecord;

class SondeUserManager : public pf::Object {
public:
    static SondeUserManager& sharedInstance();

    virtual void registerObsrs() {}
    virtual bool isSondeOnline(const std::string& /*number*/) const { return false; }
    virtual bool hasVoipAbility(const std::string& /*number*/) const { return false; }
    virtual void batchQueryAllSondeUserOnlineStatus() {}
    // The session's calls around a login.
    virtual void resetAllOnlineStatus() {}
    virtual void queryVoipAbilityWithDefaultCookie() {}
    virtual void setVoipAbility(int /*ability*/) {}
    virtual void batchQueryVoipAbility(const std::vector<std::string>& /*numbers*/) {}
    // The ability of every friend, once the friend list is complete.
    virtual void queryVoipAbilityAll() {}
    virtual void queryOnlineStatus(const std::vector<std::string>& /*numbers*/) {}
    // The free-call users added since they were last shown.
    virtual std::vector<std::shared_ptr<VellABExpressRecord>> allFreshSondeRecords() const { return {}; }
};
