#include "Classes/Kernel/Voip/SondeUserManager.h"

#include <algorithm>

#include "Classes/Common/Util/NvTools/NvFileManager.h"
#include "Classes/Kernel/Contacts/VellABAddressBook.h"
#include "Classes/Kernel/ImProtocol/NvCommonStatus.h"
#include "Classes/Kernel/ImProtocol/NvSondeUserAbility.h"
#include "Classes/Kernel/ImProtocol/ZrEngineEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"

namespace {

constexpr const char* kVoipSettedKey = "kUsrDefault_Key_VoipSetted";
constexpr const char* kVoipSettedValue = "kUsrDefault_Value_VoipSetted";

ZrProtocolEngine& engine() { return ZrProtocolEngine::GetInstance(); }

void post(const char* name, pf::Value object = {}) {
    pf::NotificationCenter::defaultCenter().postNotification(name, std::move(object));
}

// A missing, zero or negative interval from the server would repeat the query as fast as its
// replies come.
double atLeastShortest(const pf::Value& interval) {
    return std::max(interval.toDouble(), SondeUserManager::kShortestInterval);
}

pf::Array toArray(const std::vector<std::string>& numbers) { return pf::Array(numbers.begin(), numbers.end()); }

std::shared_ptr<VellABExpressRecord> contactOf(const std::string& number) {
    return gVellABAddressBook ? gVellABAddressBook->expressRecordWithPhoneNumber(number) : nullptr;
}

}  // namespace

SondeUserManager& SondeUserManager::sharedInstance() { return pf::Singletons::get<SondeUserManager>(); }

SondeUserManager::SondeUserManager() : allVoipUsrs_(loadSondeUsers()) {}

SondeUserManager::~SondeUserManager() { pf::RunLoop::main().cancelPreviousPerformRequests(this); }

std::set<std::string> SondeUserManager::loadSondeUsers() {
    const auto path = NvFileManager::fileForVoipUserList();
    if (!path || !pf::Files::exists(*path)) return {};
    pf::Error error;
    const pf::Value stored = pf::KeyedUnarchiver::unarchiveFile(*path, &error);
    if (stored.isArray()) {
        std::set<std::string> users;
        const auto& items = stored.asArray();
        if (std::all_of(items.begin(), items.end(), [](const pf::Value& item) { return item.isString(); })) {
            for (const auto& item : items) users.insert(item.asString());
            return users;
        }
    }
    pf::log::warn("free-call users: {} unreadable ({}), starting empty", *path,
                  stored.isNull() ? error.localizedDescription() : "not a set of numbers");
    return {};
}

bool SondeUserManager::saveSondeUsers(const std::set<std::string>& users) {
    const auto path = NvFileManager::fileForVoipUserList();
    pf::Error error;
    if (path && pf::KeyedArchiver::archiveRootObjectToFile(pf::Array(users.begin(), users.end()), *path, &error))
        return true;
    pf::log::error("free-call users not saved: {}", error.localizedDescription());
    return false;
}

bool SondeUserManager::saveCookie(const pf::Data& cookie) {
    const auto path = NvFileManager::fileForVoipCookie();
    pf::Error error;
    if (path && pf::Files::writeAtomically(*path, cookie, &error)) return true;
    pf::log::error("free-call cookie not saved: {}", error.localizedDescription());
    return false;
}

void SondeUserManager::save() const { saveSondeUsers(allVoipUsrs_); }

void SondeUserManager::registerObsrs() {
    if (registered_) return;
    registered_ = true;
    auto self = sharedAs<SondeUserManager>();
    engine().registerCallbackWithPushRespCMDWithSelectorWithTarget("CMD_SCGetPInfoRoundRet",
                                                                   pf::Callback(self, &SondeUserManager::didCSGetPInfoRound));
    auto& nc = pf::NotificationCenter::defaultCenter();
    nc.addObserver(self, &SondeUserManager::didPushVoipAbility, "pushVoipAbility");
    nc.addObserver(self, &SondeUserManager::didPushOnlineStatus, "COMMON_STATUS_CHG_NTF");
}

bool SondeUserManager::hasVoipAbility(const std::string& number) const { return allVoipUsrs_.count(number) != 0; }

bool SondeUserManager::isSondeOnline(const std::string& number) const {
    if (!ZrEngineEnvironment().activated()) return false;
    auto found = allSondeUsersStatus_.find(number);
    return found != allSondeUsersStatus_.end() && found->second > 0;
}

void SondeUserManager::resetAllOnlineStatus() { allSondeUsersStatus_.clear(); }

void SondeUserManager::queryVoipAbilityWithDefaultCookie() {
    const auto path = NvFileManager::fileForVoipCookie();
    const auto cookie = path ? pf::Files::read(*path) : std::nullopt;
    engine().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSGetPInfoRound", cookie ? pf::Value(*cookie) : pf::Value(),
                                                     {});
}

void SondeUserManager::queryVoipAbilityAll() {
    engine().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSGetPInfoRound", pf::Value(), {});
}

void SondeUserManager::didCSGetPInfoRound(const pf::Value& result, const pf::Error* error) {
    if (error || !result.isDict()) return;
    updateSondeUsers(result["sondeUsers"]);
    if (result["packNum"].toInt() != result["packSeq"].toInt()) return;
    saveCookie(result["cookie"].isData() ? result["cookie"].asData() : pf::Data{});
    save();
    const pf::Action next(sharedAs<SondeUserManager>(), &SondeUserManager::queryVoipAbilityWithDefaultCookie);
    auto& loop = pf::RunLoop::main();
    loop.cancelPreviousPerformRequests(next, {});
    loop.performAfterDelay(next, {}, atLeastShortest(result["roundInterval"]));
}

void SondeUserManager::batchQueryVoipAbility(const std::vector<std::string>& numbers) {
    if (numbers.empty()) return;
    const size_t take = std::min(numbers.size(), kBatchSize);
    queryUsrs_.assign(numbers.begin(), numbers.begin() + long(take));
    restOfBatchUsrs_.assign(numbers.begin() + long(take), numbers.end());
    engine().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSGetPInfoBatch", toArray(queryUsrs_),
                                                     pf::Callback(sharedAs<SondeUserManager>(),
                                                                  &SondeUserManager::didGetPInfoBatch));
}

void SondeUserManager::didGetPInfoBatch(const pf::Value& result, const pf::Error* error) {
    if (error) return;
    updateSondeUsers(result);
    // Every remainder is asked, the last short batch included.
    if (!restOfBatchUsrs_.empty()) {
        batchQueryVoipAbility(std::exchange(restOfBatchUsrs_, {}));
        return;
    }
    save();
}

void SondeUserManager::setVoipAbility(int ability) {
    const std::string own = ZrEngineEnvironment().mobile().value_or("");
    if (own.empty()) return;
    const std::string key = std::string(kVoipSettedKey) + "_" + own;
    auto& defaults = pf::UserDefaults::standard();
    const bool published = defaults.string(key) == kVoipSettedValue;
    if (ability == 0) {
        withdrawVoipAbility({});
        return;
    }
    const int request = ++abilityRequest_;
    if (published) return;
    auto self = sharedAs<SondeUserManager>();
    engine().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSSetPInfo", pf::Dict{{"ability", true}},
        pf::Callback::bind<SondeUserManager>(self, [key, request](SondeUserManager& me, const pf::Value&,
                                                                  const pf::Error* error) {
            if (error || request != me.abilityRequest_) return;
            auto& store = pf::UserDefaults::standard();
            store.set(key, kVoipSettedValue);
            store.synchronize();
        }));
}

bool SondeUserManager::withdrawVoipAbility(const pf::Callback& answered) {
    const std::string own = ZrEngineEnvironment().mobile().value_or("");
    const std::string key = std::string(kVoipSettedKey) + "_" + own;
    auto& defaults = pf::UserDefaults::standard();
    ++abilityRequest_;
    if (own.empty() || defaults.string(key) != kVoipSettedValue) {
        answered(pf::Value());
        return false;
    }
    defaults.remove(key);
    defaults.synchronize();
    engine().sendReqCmdWithArgWithCallbackWithTarget("CMD_CSSetPInfo", pf::Dict{{"ability", false}}, answered);
    return true;
}

void SondeUserManager::batchQueryAllSondeUserOnlineStatus() {
    if (!needQueryOnlineStatusAll_ || allVoipUsrs_.empty()) return;
    const std::vector<std::string> all(allVoipUsrs_.begin(), allVoipUsrs_.end());
    for (size_t at = 0; at < all.size(); at += kStatusSliceSize) {
        const size_t end = std::min(all.size(), at + kStatusSliceSize);
        queryOnlineStatusIsLastPack({all.begin() + long(at), all.begin() + long(end)}, end == all.size());
    }
}

void SondeUserManager::queryOnlineStatus(const std::vector<std::string>& numbers) {
    queryOnlineStatusIsLastPack(numbers, false);
}

void SondeUserManager::queryOnlineStatusIsLastPack(const std::vector<std::string>& numbers, bool isLastPack) {
    if (numbers.empty()) return;
    engine().sendReqCmdWithArgWithCallbackWithTarget(
        "CMD_CSGetCommonStatus", pf::Dict{{"tels", toArray(numbers)}, {"type", kFreeCallStatusType}, {"isLastPack", isLastPack}},
        pf::Callback(sharedAs<SondeUserManager>(), &SondeUserManager::didQueryOnlineStatus));
}

void SondeUserManager::didQueryOnlineStatus(const pf::Value& result, const pf::Error* error) {
    if (error || !result.isDict()) return;
    if (result["statuses"].isArray())
        for (const auto& entry : result["statuses"].asArray()) updateOneSondeStatus(entry);
    post(kOnlineStatusUpdated);
    if (!result["isLastPack"].toBool()) return;
    needQueryOnlineStatusAll_ = false;
    const pf::Action due(sharedAs<SondeUserManager>(), &SondeUserManager::setNeedQueryOnlineStatusAllToYES);
    auto& loop = pf::RunLoop::main();
    loop.cancelPreviousPerformRequests(due, {});
    loop.performAfterDelay(due, {}, atLeastShortest(result["pushInterval"]));
}

void SondeUserManager::setNeedQueryOnlineStatusAllToYES() { needQueryOnlineStatusAll_ = true; }

void SondeUserManager::updateOneSondeStatus(const pf::Value& entry) {
    const auto status = entry.object<NvCommonStatus>();
    if (!status || status->type != kFreeCallStatusType) return;
    if (!status->userPhoneNo || status->userPhoneNo->empty()) {
        pf::log::debug("free-call status without a number skipped");
        return;
    }
    allSondeUsersStatus_[*status->userPhoneNo] = status->status;
}

void SondeUserManager::didPushOnlineStatus(const pf::Notification& n) {
    updateOneSondeStatus(n.object);
    post(kOnlineStatusUpdated);
}

void SondeUserManager::didPushVoipAbility(const pf::Notification& n) {
    updateSondeUsers(n.object);
    save();
}

void SondeUserManager::updateSondeUsers(const pf::Value& entries) {
    if (!entries.isArray()) return;
    std::vector<std::string> added;
    for (const auto& entry : entries.asArray()) {
        const auto ability = entry.object<NvSondeUserAbility>();
        if (!ability || ability->userPhone.empty()) {
            pf::log::debug("free-call ability without a number skipped");
            continue;
        }
        const std::string& number = ability->userPhone;
        if (ability->hasAbility) {
            const auto fresh = addVoipUsrs({number});
            added.insert(added.end(), fresh.begin(), fresh.end());
        } else {
            removeVoipUsrs({number});
        }
    }
    if (!added.empty()) {
        post(kAbilityUpdated, toArray(added));
        queryOnlineStatusIsLastPack(added, false);
    }
    post(kOnlineStatusUpdated);
}

std::vector<std::string> SondeUserManager::addVoipUsrs(const std::vector<std::string>& numbers) {
    std::vector<std::string> added;
    for (const auto& number : numbers)
        if (!allVoipUsrs_.count(number)) added.push_back(number);
    if (added.empty()) return {};
    allVoipUsrs_.insert(added.begin(), added.end());
    for (const auto& number : numbers) {
        auto contact = contactOf(number);
        if (contact && std::find(freshSondeUsers_.begin(), freshSondeUsers_.end(), contact) == freshSondeUsers_.end())
            freshSondeUsers_.push_back(std::move(contact));
    }
    return added;
}

void SondeUserManager::removeVoipUsrs(const std::vector<std::string>& numbers) {
    if (allVoipUsrs_.empty()) return;
    for (const auto& number : numbers) {
        allVoipUsrs_.erase(number);
        if (freshSondeUsers_.empty()) continue;
        if (auto contact = contactOf(number))
            freshSondeUsers_.erase(std::remove(freshSondeUsers_.begin(), freshSondeUsers_.end(), contact),
                                   freshSondeUsers_.end());
    }
    post(kAbilityRemoved, toArray(numbers));
    post(kOnlineStatusUpdated);
}

void SondeUserManager::addSondeAbilityAndStatus(const std::string& number) {
    if (number.empty()) return;
    addVoipUsrs({number});
    allSondeUsersStatus_[number] = 1;
}
