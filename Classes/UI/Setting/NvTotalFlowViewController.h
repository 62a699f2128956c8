#pragma once
// The traffic statistics page: today's and the recorded traffic by network, with a reset.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvTotalFlowViewController : public NvCommonController {
public:
    NvTotalFlowViewController();
};
