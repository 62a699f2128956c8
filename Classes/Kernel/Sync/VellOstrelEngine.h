#pragma once
// The cloud-store engine. Not built yet: it keeps its reporting mode and a logged-on state that
// only resetWeakLogin sets, without asking any server.
#include <optional>
#include <string>

#include "Platform/Core/Object.h"

class VellOstrelEngine : public pf::Object {
public:
    static VellOstrelEngine& defaultOstrelEngine();

    // 0 delegate operations only, 1 notifications only, 2 both.
    virtual void setOstrelEngineCallBackMode(int mode) { callBackMode_ = mode; }
    int ostrelEngineCallBackMode() const { return callBackMode_; }
    // Deletes the id-map files so that the next backup starts without them.
    virtual void cleanUserFiles() {}

    // Restores a logged-on state without asking the server.
    virtual void resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
        const std::string& account, bool isMobileAccount, const std::string& ostrelSID,
        const std::optional<std::string>& wapSID);
    virtual bool isLogon() const { return logon_; }
    // NO when not logged on.
    virtual bool isMobileAccount() const { return logon_ && mobileAccount_; }
    virtual std::optional<std::string> currentLogonAccount() const { return account_; }
    // A copy of the session id while logged on.
    virtual std::optional<std::string> ostrelSID() const;

private:
    int callBackMode_ = 0;
    bool logon_ = false;
    bool mobileAccount_ = false;
    std::optional<std::string> account_;
    std::string sid_;
};
