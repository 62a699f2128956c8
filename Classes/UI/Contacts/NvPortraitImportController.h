#pragma once
// The portrait import tool. Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvPortraitImportController : public NvCommonController {};
