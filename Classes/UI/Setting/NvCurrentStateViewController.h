#pragma once
// The personal status page: writes the own status text or picks a saved one.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvCurrentStateViewController : public NvCommonController {
public:
    NvCurrentStateViewController();
};
