#pragma once
// Who can take free calls and who of them is online. The numbers with the ability persist in
// "voipuser.data" (a keyed archive of strings only) and the cookie of the incremental round
// fetch in "voipcookie.data" (its raw bytes); both are written atomically, so a kill leaves the
// old or the new file. Online states and the fresh contacts live in memory only.
//
// Ability and status entries come from the protocol engine as NvSondeUserAbility and
// NvCommonStatus objects; anything else, or an entry without its number, is skipped.
//
// Rules callers rely on:
// - registerObsrs subscribes once, however often it is called.
// - A batch asks 12 numbers at a time until none remain; a full status query goes in slices of
//   50, the last marked, and is due again "pushInterval" seconds after its last reply.
// - The next round and the next full status query wait at least kShortestInterval, whatever
//   interval the server gave (none, 0 or a negative one included).
// - The own ability is published when it changes: "kUsrDefault_Key_VoipSetted_" + own number
//   marks a published YES; setVoipAbility(0) withdraws it and clears the mark as it is sent.
//
// Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Core/Callback.h"
#include "Platform/Core/Error.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class VellABExpressRecord;

class SondeUserManager : public pf::Object {
public:
    static constexpr const char* kAbilityUpdated = "kNotifyKey_SondeUserAbilityUpdated";
    static constexpr const char* kAbilityRemoved = "kNotifyKey_SondeUserAbilityRemoved";
    static constexpr const char* kOnlineStatusUpdated = "kNotifyKey_SondeUserOnlineStatusUpdated";
    static constexpr size_t kBatchSize = 12;
    static constexpr size_t kStatusSliceSize = 50;
    static constexpr int kFreeCallStatusType = 1;
    static constexpr double kShortestInterval = 1;

    static SondeUserManager& sharedInstance();
    // Reads the stored set.
    SondeUserManager();
    ~SondeUserManager() override;

    virtual void registerObsrs();
    virtual bool isSondeOnline(const std::string& number) const;
    virtual bool hasVoipAbility(const std::string& number) const;
    virtual void batchQueryAllSondeUserOnlineStatus();
    virtual void resetAllOnlineStatus();
    virtual void queryVoipAbilityWithDefaultCookie();
    virtual void setVoipAbility(int ability);
    // setVoipAbility(0) whose callback hears the server's answer or the request's failure; it
    // is called at once when nothing was published. Returns whether a request went out.
    bool withdrawVoipAbility(const pf::Callback& answered);
    virtual void batchQueryVoipAbility(const std::vector<std::string>& numbers);
    // The ability of every friend, once the friend list is complete.
    virtual void queryVoipAbilityAll();
    virtual void queryOnlineStatus(const std::vector<std::string>& numbers);
    void queryOnlineStatusIsLastPack(const std::vector<std::string>& numbers, bool isLastPack);
    // The free-call users added since they were last shown.
    virtual std::vector<std::shared_ptr<VellABExpressRecord>> allFreshSondeRecords() const { return freshSondeUsers_; }
    // A caller seen: a free-call user, online until the next update.
    void addSondeAbilityAndStatus(const std::string& number);

    const std::set<std::string>& _allVoipUsrs() const { return allVoipUsrs_; }
    const std::map<std::string, int>& _allSondeUsersStatus() const { return allSondeUsersStatus_; }
    bool _needQueryOnlineStatusAll() const { return needQueryOnlineStatusAll_; }

    // The stored set: empty (and logged) for a missing, damaged or foreign file.
    static std::set<std::string> loadSondeUsers();
    static bool saveSondeUsers(const std::set<std::string>& users);
    static bool saveCookie(const pf::Data& cookie);

private:
    void didCSGetPInfoRound(const pf::Value& result, const pf::Error* error);
    void didGetPInfoBatch(const pf::Value& result, const pf::Error* error);
    void didQueryOnlineStatus(const pf::Value& result, const pf::Error* error);
    void didPushVoipAbility(const pf::Notification& n);
    void didPushOnlineStatus(const pf::Notification& n);
    void setNeedQueryOnlineStatusAllToYES();
    void updateSondeUsers(const pf::Value& entries);
    void updateOneSondeStatus(const pf::Value& entry);
    std::vector<std::string> addVoipUsrs(const std::vector<std::string>& numbers);
    void removeVoipUsrs(const std::vector<std::string>& numbers);
    void save() const;

    bool registered_ = false;
    std::set<std::string> allVoipUsrs_;
    std::map<std::string, int> allSondeUsersStatus_;
    std::vector<std::shared_ptr<VellABExpressRecord>> freshSondeUsers_;
    bool needQueryOnlineStatusAll_ = true;
    std::vector<std::string> restOfBatchUsrs_;
    std::vector<std::string> queryUsrs_;
    // Bumped by every publication, so a late answer to an older one marks nothing.
    int abilityRequest_ = 0;
};
