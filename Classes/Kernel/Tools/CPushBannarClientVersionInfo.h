#pragma once
// A client component to report in the banner request.
#include <string>

struct CPushBannarClientVersionInfo {
    int iNoiftyID = 0;
    int iClientVersion = 0;
    std::string iExtContent;
};
