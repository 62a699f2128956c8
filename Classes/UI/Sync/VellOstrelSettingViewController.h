#pragma once
// The sync settings screen. Not built yet: an empty screen; the login screens pop back to it.
#include "Classes/UI/Sync/VellOstrelBaseViewController.h"

class VellOstrelSettingViewController : public VellOstrelBaseViewController {};
