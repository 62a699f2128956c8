#pragma once
// The banner reply: the banners in reply order and the server's next-check time.
#include <vector>

#include "Classes/Kernel/Tools/CPushBannarCloudInfo.h"

struct CPushBannarServerCmdInfo {
    int iNextCheckTime = 0;
    std::vector<CPushBannarCloudInfo> pCmdInfoArray;
};
