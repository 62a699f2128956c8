#include "Classes/Kernel/Tools/NvToolInstalledManager.h"

#include "Platform/Core/Singletons.h"
#include "Platform/Core/UserDefaults.h"

namespace {

struct StatisticsTool {
    const char* key;  // none: always reported
    int number;
};

constexpr StatisticsTool kStatisticsTools[] = {
    {NvToolInstalledManager::kTesvar, 0},
    {NvToolInstalledManager::kShareSMS, 1},
    {NvToolInstalledManager::kMergeDuplicatedContacts, 2},
    {NvToolInstalledManager::kDesktopContacts, 3},
    {NvToolInstalledManager::kCommonlyUsedPhone, 4},
    {NvToolInstalledManager::kIPDial, 5},
    {NvToolInstalledManager::kQueryAttribution, 6},
    {NvToolInstalledManager::kRecentlyAddedPerson, 7},
    {NvToolInstalledManager::kBackupContacts, 8},
    {NvToolInstalledManager::kExchangeContactsCard, 9},
    {NvToolInstalledManager::kAddContactsFriends, 10},
    {nullptr, 12},
    {NvToolInstalledManager::kImpHdImg, 13},
    {NvToolInstalledManager::kPlugInfo, 14},
};

}  // namespace

NvToolInstalledManager& NvToolInstalledManager::sharedInstance() { return pf::Singletons::get<NvToolInstalledManager>(); }

bool NvToolInstalledManager::isInstalled(const std::string& key) const {
    auto& defaults = pf::UserDefaults::standard();
    if (!defaults.contains(key)) return true;
    const pf::Value value = defaults.object(key);
    return value.isString() && value.asString() == kInstallValue;
}

std::vector<int> NvToolInstalledManager::getStatisticsToolArray() const {
    std::vector<int> numbers;
    numbers.reserve(15);
    for (const auto& tool : kStatisticsTools)
        if (!tool.key || isInstalled(tool.key)) numbers.push_back(tool.number);
    return numbers;
}

std::optional<pf::Dict> NvToolInstalledManager::acquireData() {
    pf::Array values;
    for (int n : getStatisticsToolArray()) values.push_back(n);
    return pf::Dict{{"dType", kStatisticsName}, {"ivalues", values}};
}
