#pragma once
// What one update check found: whether and how to announce it (0 nothing, 1 unreadable,
// 2 optional, 3 forced), the alert's texts, the link and the offered release.
#include <string>

#include "Platform/Core/Object.h"

class VellOstrelUpdateResult : public pf::Object {
public:
    int iUpateValue = 0;
    std::string iTiptitle;
    std::string iTipBody;
    std::string iUrl;
    int iPVersion = 0;
    int iCVersion = 0;
    int iHotfixNo = 0;
    int iBuildNo = 0;
};
