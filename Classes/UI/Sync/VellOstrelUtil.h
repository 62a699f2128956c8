#pragma once
// The one session of the cloud-store screens over the engine: the stored account record
// ("VellOstrel.user" in the engine's folder; the session id, a bearer credential, in the
// keychain), weak login, login with a calling code, the full logout, the local counts and
// the texts of login and sync results.
//
// It follows the engine's notifications from its start (sharedInstance). A success stores
// the engine's session id; a refused login keeps the attempt's account without a session id,
// so the next start does not log in; a login lost in transport leaves the record as it was
// saved before (the engine falls back to that session too); a status answer of 20002 drops the
// id. Main thread only.
//
// Split: VellOstrelUtil.cpp (record, login, observers, logout), VellOstrelUtilTexts.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Object.h"

namespace pf {
struct Notification;
}
class VellOstrelEngineSyncStatics;
class VellOstrelUserInfo;

class VellOstrelUtil : public pf::Object {
public:
    static constexpr const char* kUserInfoFileName = "VellOstrel.user";
    // The record's one keychain entry: a fixed service and name, so a login under another
    // account replaces or clears it.
    static constexpr const char* kSessionService = "VellOstrelSession";
    static constexpr const char* kSessionAccount = "VellOstrel.user";

    VellOstrelUtil();
    ~VellOstrelUtil() override;
    // Started on first use.
    static VellOstrelUtil& sharedInstance();
    // Reads the record, counts the local people and starts observing the engine; once.
    virtual void startUp();

    virtual bool canWeakLogin() const;
    virtual bool weakLogin();
    virtual void loginOstrelEngineWithAccountPasswordVerifyCodeOstrelPasswordIsMobileAccountWithAreaCode(
        const std::string& account, const std::string& password, const std::optional<std::string>& verifyCode,
        const std::optional<std::string>& ostrelPassword, bool isMobileAccount,
        const std::optional<std::string>& areaCode);
    void logout();
    // Writes the engine's current account into the messenger field of the own cached card
    // and uploads the card; nothing without a cached card.
    void bindLogonAccountToOwnCard();

    std::optional<std::string> account() const;
    bool isMobileAccount() const;
    // Nil unless a mobile account.
    std::optional<std::string> areaCode() const;
    // Nil unless a mobile account; the account without its leading calling code.
    std::optional<std::string> mobileNumber() const;
    std::optional<std::string> ostrelSID() const;
    int32_t localTotalContactsCount() const { return _localTotalContactsCount; }
    std::shared_ptr<VellOstrelEngineSyncStatics> clientStatics() const { return _clientStatics; }
    void requeryLocalContanctsTotalCount();

    void saveLoginInfoToDisk();
    void readLoginInfoFromDisk();
    std::optional<std::string> userInfoFilePath() const;

    static std::string loginFailedReason(int32_t code);
    static std::string syncFailedReason(int32_t code);
    static std::string syncResultMessageWithStaticsIsBackup(const VellOstrelEngineSyncStatics& statics,
                                                            bool isBackup);

    void loginSuccess(const pf::Notification& notification);
    void loginNeedOstrelPassword(const pf::Notification& notification);
    void loginFailed(const pf::Notification& notification);
    void queryUtilLocalResult(const pf::Notification& notification);
    void syncSuccess(const pf::Notification& notification);
    void loginStatusQuerySuccess(const pf::Notification& notification);
    void loginStatusQueryFailed(const pf::Notification&) {}

private:
    void clearOwnMessengerNumber();
    void observe(const char* name, void (VellOstrelUtil::*handler)(const pf::Notification&));

    bool started_ = false;
    std::shared_ptr<VellOstrelUserInfo> _userInfo;
    int32_t _localTotalContactsCount = 0;
    std::shared_ptr<VellOstrelEngineSyncStatics> _clientStatics;
};
