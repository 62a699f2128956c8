#pragma once
// The social-network friend import "Sodal好友". Not built yet: an empty screen.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class NvImportSodalContactsViewController : public NvCommonController {};
