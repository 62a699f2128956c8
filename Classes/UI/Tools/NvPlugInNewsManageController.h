#pragma once
// The plug-in subscription settings. Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvPlugInNewsManageController : public NvCommonController {};
