#pragma once
// The jailbreak edition's two switches, kept in a property list in the documents folder.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvBreakVersionSettingViewController : public NvCommonController {
public:
    NvBreakVersionSettingViewController();
};
