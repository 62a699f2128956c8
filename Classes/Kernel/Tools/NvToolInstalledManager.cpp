#include "Classes/Kernel/Tools/NvToolInstalledManager.h"

#include "Platform/Core/Singletons.h"

NvToolInstalledManager& NvToolInstalledManager::sharedInstance() { return pf::Singletons::get<NvToolInstalledManager>(); }
