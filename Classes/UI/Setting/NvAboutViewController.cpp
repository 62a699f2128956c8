#include "Classes/UI/Setting/NvAboutViewController.h"

NvAboutViewController::NvAboutViewController() = default;
