#include "Classes/UI/Setting/NvCurrentStateViewController.h"

NvCurrentStateViewController::NvCurrentStateViewController() = default;
