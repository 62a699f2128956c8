#include "Classes/UI/Setting/NvBreakVersionSettingViewController.h"

NvBreakVersionSettingViewController::NvBreakVersionSettingViewController() = default;
