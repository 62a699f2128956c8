#pragma once
// One command of a banner with its payload: a picture ad (302), a condition (303) or none.
#include <variant>

#include "Classes/Kernel/Tools/CPushBannarImageAds.h"
#include "Classes/Kernel/Tools/CPushBannarTipsCondition.h"

struct CPushBannarCloudCmd {
    int iCloudCmd = 0;
    int iSeqID = 0;
    std::variant<std::monostate, CPushBannarImageAds, CPushBannarTipsCondition> iCloudInfoqID;
};
