#include "Classes/UI/Setting/NvTotalFlowViewController.h"

NvTotalFlowViewController::NvTotalFlowViewController() = default;
