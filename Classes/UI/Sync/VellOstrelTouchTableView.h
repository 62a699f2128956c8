#pragma once
// A table that passes each of its touch phases on to its touch delegate.
#include "Classes/UI/Sync/VellOstrelTouchDelegate.h"
#include "Platform/UI/TableView.h"

class VellOstrelTouchTableView : public VellOstrelTouchForwarding<pf::ui::TableView> {
public:
    using VellOstrelTouchForwarding::VellOstrelTouchForwarding;
};
