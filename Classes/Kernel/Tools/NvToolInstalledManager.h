#pragma once
// Which of the tools tab's tools are installed: one user-defaults string per tool, written by
// the management screens. A tool whose key was never written counts as installed, so a fresh
// installation shows every tool; "install" is installed and any other value removed. Readers
// ask each time (nothing is cached), so a change shows the next time a screen builds its rows.
//
//   if (NvToolInstalledManager::sharedInstance().isIPDailInstalled()) ...
//
// The installed set goes into the daily statistics report as "EMID_PhoneBook_Tool_Info".
#include <string>
#include <vector>

#include "Classes/Kernel/Report/ZrReprotManagerDelegate.h"
#include "Platform/Core/Object.h"

class NvToolInstalledManager : public pf::Object, public ZrReprotManagerDelegate {
public:
    static constexpr const char* kTesvar = "kTesvar";
    static constexpr const char* kShareSMS = "kShareSMS";
    static constexpr const char* kMergeDuplicatedContacts = "kMergeDuplicatedContacts";
    static constexpr const char* kDesktopContacts = "kDesktopContacts";
    static constexpr const char* kCommonlyUsedPhone = "kCommonlyUsedPhone";
    static constexpr const char* kIPDial = "kIPDial";
    static constexpr const char* kQueryAttribution = "kQueryAttribution";
    static constexpr const char* kRecentlyAddedPerson = "kRecentlyAddedPerson";
    static constexpr const char* kBackupContacts = "kBackupContacts";
    static constexpr const char* kExchangeContactsCard = "kExchangeContactsCard";
    static constexpr const char* kAddContactsFriends = "kAddContactsFriends";
    static constexpr const char* kImpHdImg = "kImpHdImg";
    static constexpr const char* kPlugInfo = "kPlugInfo";
    static constexpr const char* kInstallValue = "install";
    static constexpr const char* kUninstallValue = "uninstall";
    static constexpr const char* kStatisticsName = "EMID_PhoneBook_Tool_Info";

    static NvToolInstalledManager& sharedInstance();

    // Absent or exactly "install".
    virtual bool isInstalled(const std::string& key) const;

    bool isTesvarInstalled() const { return isInstalled(kTesvar); }
    bool isShareSMSInstalled() const { return isInstalled(kShareSMS); }
    bool isMergeDuplicatedContactsInstalled() const { return isInstalled(kMergeDuplicatedContacts); }
    bool isDesktopContactsInstalled() const { return isInstalled(kDesktopContacts); }
    bool isCommonlyUsedPhoneInstalled() const { return isInstalled(kCommonlyUsedPhone); }
    bool isIPDailInstalled() const { return isInstalled(kIPDial); }
    bool isQueryAttributionInstalled() const { return isInstalled(kQueryAttribution); }
    bool isRecentlyAddedPersonInstalled() const { return isInstalled(kRecentlyAddedPerson); }
    bool isBackupContactsInstalled() const { return isInstalled(kBackupContacts); }
    bool isExchangeContactsCardInstalled() const { return isInstalled(kExchangeContactsCard); }
    bool isAddContactsFriendsInstalled() const { return isInstalled(kAddContactsFriends); }
    bool isImportHeadImageInstalled() const { return isInstalled(kImpHdImg); }
    bool isPlugInfoInstalled() const { return isInstalled(kPlugInfo); }

    // The statistics numbers of the installed tools in table order, with 12 always (11 is
    // never reported).
    std::vector<int> getStatisticsToolArray() const;
    // {"dType": "EMID_PhoneBook_Tool_Info", "ivalues": the numbers above}.
    std::optional<pf::Dict> acquireData() override;
};
