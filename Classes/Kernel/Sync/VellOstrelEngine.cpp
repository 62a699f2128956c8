#include "Classes/Kernel/Sync/VellOstrelEngine.h"

#include "Platform/Core/Singletons.h"

VellOstrelEngine& VellOstrelEngine::defaultOstrelEngine() { return pf::Singletons::get<VellOstrelEngine>(); }

void VellOstrelEngine::resetWeakLoginWithAccountIsMobileAccountWithOstrelSIDWithWapSID(
    const std::string& account, bool isMobileAccount, const std::string& ostrelSID,
    const std::optional<std::string>& /*wapSID*/) {
    logon_ = true;
    mobileAccount_ = isMobileAccount;
    account_ = account;
    sid_ = ostrelSID;
}

std::optional<std::string> VellOstrelEngine::ostrelSID() const {
    if (!logon_) return std::nullopt;
    return sid_;
}
