#pragma once
// One banner of the reply, as the manager merges it into its store.
#include <string>
#include <vector>

#include "Classes/Kernel/Tools/CPushBannarCloudCmd.h"

struct CPushBannarCloudInfo {
    std::string iBaseInfo;
    int iExcType = 0;
    bool ibEngross = true;
    int iValidEndTime = 0;
    int iExectime = 0;
    std::string iTipsTitle;
    std::string iTipsMsg;
    int iBannarPos = 0;
    int iActType = 0;
    std::vector<CPushBannarCloudCmd> iDetaiArray;
};
