// The statistics collector's data sources: the installed tools, the commonly used numbers,
// the circles and the subscriptions. Kept beside the sources, above the collector.
#include "Classes/Kernel/Contacts/ZrCircleReportMgr.h"
#include "Classes/Kernel/Dialup/NvCommonlyUsedPhoneManager.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Classes/Kernel/Tools/NvPluginManager.h"
#include "Classes/Kernel/Tools/NvToolInstalledManager.h"
#include "Platform/Core/Singletons.h"

void ZrReportManager::bundleDelegates() {
    bundleToReportManagerWithDataType(pf::Singletons::shared<NvToolInstalledManager>(), "EMID_PhoneBook_Tool_Info");
    bundleToReportManagerWithDataType(pf::Singletons::shared<NvCommonlyUsedPhoneManager>(),
                                      "EMID_PhoneBook_Custom_Usednumber");
    bundleToReportManagerWithDataType(pf::Singletons::shared<ZrCircleReportMgr>(), "EMID_PhoneBook_Circle_Info");
    NvPluginManager::GetInstance();
    bundleToReportManagerWithDataType(pf::Singletons::shared<NvPluginManager>(), NvPluginManager::kStatisticsName);
}
