#pragma once
// The first screen of the registration flow. Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class RegisterFirstViewController : public NvCommonController {};
