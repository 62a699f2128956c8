#pragma once
// The card exchange by shaking phones. Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvBumpController : public NvCommonController {};
