#pragma once
// A button that passes each of its touch phases on to its touch delegate.
#include "Classes/UI/Sync/VellOstrelTouchDelegate.h"
#include "Platform/UI/Button.h"

class VellOstrelTouchButton : public VellOstrelTouchForwarding<pf::ui::Button> {
public:
    using VellOstrelTouchForwarding::VellOstrelTouchForwarding;
};
