#include "Classes/UI/Sync/VellOstrelUtil.h"

#include <filesystem>

#include "Classes/Kernel/Message/BusinessCardDTO.h"
#include "Classes/Kernel/Message/ZrContactManager.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/Kernel/Sync/VellOstrelEngineNotification.h"
#include "Classes/Kernel/Sync/VellOstrelEngineSyncStatics.h"
#include "Classes/UI/Sync/VellOstrelUserInfo.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {

constexpr int32_t kMessengerNumberType = 3;
constexpr int32_t kSessionGone = 20002;

VellOstrelEngine& engine() { return VellOstrelEngine::defaultOstrelEngine(); }

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

ZrContactManager::Card ownCachedCard() {
    const auto own = ZrDataCenter::GetInstance().mobile();
    if (!own || own->empty()) return nullptr;
    return ZrContactManager::GetInstance().GetContactFullInfo(*own);
}

void setFlag(const char* key, pf::Value value) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(key, std::move(value));
    defaults.synchronize();
}

}  // namespace

VellOstrelUtil::VellOstrelUtil() : _userInfo(std::make_shared<VellOstrelUserInfo>()) {}

VellOstrelUtil::~VellOstrelUtil() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

VellOstrelUtil& VellOstrelUtil::sharedInstance() {
    auto& util = pf::Singletons::get<VellOstrelUtil>();
    util.startUp();
    return util;
}

void VellOstrelUtil::startUp() {
    if (started_) return;
    started_ = true;
    readLoginInfoFromDisk();
    requeryLocalContanctsTotalCount();
    observe(kNotificationOstrelEngineLoginSuccess, &VellOstrelUtil::loginSuccess);
    observe(kNotificationOstrelEngineLoginFailed, &VellOstrelUtil::loginFailed);
    observe(kNotificationOstrelEngineLoginNeedOstrelPassword, &VellOstrelUtil::loginNeedOstrelPassword);
    observe(kNotificationOstrelEngineQueryUtilLocalResult, &VellOstrelUtil::queryUtilLocalResult);
    observe(kNotificationOstrelEngineSyncSuccess, &VellOstrelUtil::syncSuccess);
    observe(kNotificationOstrelEngineLoginStatusQuerySuccess, &VellOstrelUtil::loginStatusQuerySuccess);
    observe(kNotificationOstrelEngineLoginStatusQueryFailed, &VellOstrelUtil::loginStatusQueryFailed);
}

void VellOstrelUtil::observe(const char* name, void (VellOstrelUtil::*handler)(const pf::Notification&)) {
    pf::NotificationCenter::defaultCenter().addObserver(sharedAs<VellOstrelUtil>(), handler, name);
}

// ---- Record ----

std::optional<std::string> VellOstrelUtil::account() const { return _userInfo->account; }
bool VellOstrelUtil::isMobileAccount() const { return _userInfo->isMobileAccount; }
std::optional<std::string> VellOstrelUtil::ostrelSID() const { return _userInfo->ostrelSID; }

std::optional<std::string> VellOstrelUtil::areaCode() const {
    if (!_userInfo->isMobileAccount) return std::nullopt;
    return _userInfo->areaCode;
}

std::optional<std::string> VellOstrelUtil::mobileNumber() const {
    if (!_userInfo->isMobileAccount || !_userInfo->account) return std::nullopt;
    const std::string& account = *_userInfo->account;
    const std::string code = _userInfo->areaCode.value_or("");
    if (!code.empty() && account.starts_with(code)) return account.substr(code.size());
    return account;
}

std::optional<std::string> VellOstrelUtil::userInfoFilePath() const {
    const auto dir = VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection();
    if (!dir) return std::nullopt;
    return *dir + "/" + kUserInfoFileName;
}

void VellOstrelUtil::saveLoginInfoToDisk() {
    const auto path = userInfoFilePath();
    if (!path) return;
    // The id goes only after the account it belongs to is on disk: a kill in between leaves
    // no id rather than another account's.
    pf::sec::Keychain::deletePassword(kSessionService, kSessionAccount);
    pf::Error error;
    if (!pf::KeyedArchiver::archiveRootObjectToFile(pf::Value(_userInfo), *path, &error)) {
        pf::log::warn("the cloud-store account record could not be written: {}", error.localizedDescription());
        return;
    }
    if (const auto sid = nonEmpty(_userInfo->ostrelSID);
        sid && !pf::sec::Keychain::setPassword(*sid, kSessionService, kSessionAccount))
        pf::log::warn("the cloud-store session could not be kept in the keychain");
}

void VellOstrelUtil::readLoginInfoFromDisk() {
    _userInfo = std::make_shared<VellOstrelUserInfo>();
    const auto path = userInfoFilePath();
    std::error_code ec;
    if (!path || !std::filesystem::exists(*path, ec)) return;
    VellOstrelUserInfo::registerClass();
    pf::Error error;
    auto stored = pf::KeyedUnarchiver::unarchiveFile(*path, &error).object<VellOstrelUserInfo>();
    if (!stored) {
        pf::log::warn("the cloud-store account record is unreadable and counts as empty");
        return;
    }
    _userInfo = stored;
    if (const auto legacy = nonEmpty(std::exchange(stored->legacySID, std::nullopt))) {
        // The earlier form kept the id in the file: moved to the keychain, the file rewritten.
        stored->ostrelSID = legacy;
        saveLoginInfoToDisk();
        return;
    }
    stored->ostrelSID = nonEmpty(pf::sec::Keychain::passwordForService(kSessionService, kSessionAccount));
}

// ---- Login ----

bool VellOstrelUtil::canWeakLogin() const {
    return nonEmpty(_userInfo->account) && nonEmpty(_userInfo->ostrelSID);
}

bool VellOstrelUtil::weakLogin() {
    if (!canWeakLogin()) return false;
    engine().resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
        *_userInfo->account, _userInfo->isMobileAccount, *_userInfo->ostrelSID, std::nullopt);
    return true;
}

void VellOstrelUtil::loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
    const std::string& account, const std::string& password, const std::optional<std::string>& verifyCode,
    const std::optional<std::string>& ostrelPassword, bool isMobileAccount, const std::optional<std::string>& areaCode) {
    _userInfo->account = nonEmpty(account);
    _userInfo->isMobileAccount = isMobileAccount;
    _userInfo->areaCode = nonEmpty(areaCode);
    engine().loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccount(
        account, password, verifyCode, ostrelPassword, isMobileAccount);
    setFlag("isLastLoginTypeMobile", isMobileAccount);
}

void VellOstrelUtil::loginSuccess(const pf::Notification&) {
    _userInfo->ostrelSID = nonEmpty(engine().ostrelSID());
    saveLoginInfoToDisk();
    setFlag("hasShowNewMobileAccountSystem", true);
}

void VellOstrelUtil::loginNeedOstrelPassword(const pf::Notification& notification) { loginSuccess(notification); }

void VellOstrelUtil::loginFailed(const pf::Notification&) {
    // The record follows the engine: a login lost in transport gives the engine back the session
    // it replaced, which is the one on disk; a refused one leaves no session, so none is kept for
    // the next start to log in with silently.
    if (engine().isLogon() && engine().ostrelSID()) {
        readLoginInfoFromDisk();
        return;
    }
    _userInfo->ostrelSID.reset();
    saveLoginInfoToDisk();
}

void VellOstrelUtil::loginStatusQuerySuccess(const pf::Notification& notification) {
    if (notification.userInfo[kNotificationOstrelEngineResultCodeKey].toInt() != kSessionGone) return;
    _userInfo->ostrelSID.reset();
    saveLoginInfoToDisk();
}

// ---- Counts ----

void VellOstrelUtil::requeryLocalContanctsTotalCount() { _localTotalContactsCount = engine().totalPersonCount(); }

void VellOstrelUtil::queryUtilLocalResult(const pf::Notification& notification) {
    _clientStatics = notification.userInfo[kNotificationOstrelEngineStatiesKey].object<VellOstrelEngineSyncStatics>();
}

void VellOstrelUtil::syncSuccess(const pf::Notification&) {
    requeryLocalContanctsTotalCount();
    const int mode = engine().lastSyncMode();
    if (mode == 202 || mode == 203) setFlag("LAST_BACKUP_DATE", pf::Date{pf::Clock::wallTime()});
}

// ---- Logout ----

void VellOstrelUtil::clearOwnMessengerNumber() {
    auto card = ownCachedCard();
    if (!card) return;
    if (auto* numbers = card->getDataForType(kMessengerNumberType); numbers && !numbers->empty())
        numbers->front().clear();
    card->redundance();
    ZrContactManager::GetInstance().reqSetUserInfoModifyHead(card, false);
}

void VellOstrelUtil::bindLogonAccountToOwnCard() {
    const auto account = engine().currentLogonAccount();
    auto card = account ? ownCachedCard() : nullptr;
    if (!card) return;
    if (auto* numbers = card->getDataForType(kMessengerNumberType); numbers && !numbers->empty())
        numbers->front() = *account;
    else
        card->setValueForType({*account}, kMessengerNumberType);
    card->redundance();
    ZrContactManager::GetInstance().reqSetUserInfoModifyHead(card, false);
}

void VellOstrelUtil::logout() {
    clearOwnMessengerNumber();
    PBAccountCryptUtil::clearStoredAccountPassword();
    auto& defaults = pf::UserDefaults::standard();
    defaults.remove(PBAccountCryptUtil::kUserNameKey);
    defaults.remove(PBAccountCryptUtil::kPasswordKey);
    defaults.synchronize();
    VellOstrelEngineLogRecorder::sharedInstance().deleteAllRecordOnUIN(engine().currentLogonAccount());
    engine().logout();
    _clientStatics.reset();
    engine().cleanUserFiles();
    if (const auto path = userInfoFilePath()) {
        std::error_code ec;
        std::filesystem::remove(*path, ec);
    }
    pf::sec::Keychain::deletePassword(kSessionService, kSessionAccount);
    _userInfo = std::make_shared<VellOstrelUserInfo>();
}
