#pragma once
// The plug-in news list. Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvPlugInNewsController : public NvCommonController {};
