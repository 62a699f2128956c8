// The circles' data source: the member count of each circle that has members.
#pragma once

#include "Classes/Kernel/Report/ZrReprotManagerDelegate.h"
#include "Platform/Core/Object.h"

class ZrCircleReportMgr : public pf::Object, public ZrReprotManagerDelegate {
public:
    static ZrCircleReportMgr& sharedInstance();
    std::optional<pf::Dict> acquireData() override;
};
