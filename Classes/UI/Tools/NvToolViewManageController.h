#pragma once
// The tool management list. Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvToolViewManageController : public NvCommonController {};
