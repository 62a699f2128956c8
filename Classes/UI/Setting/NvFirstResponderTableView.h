#pragma once
// A table view that announces touches ("TableViewTouched", no object), so that the screen
// above it can close the keyboard.
#include "Platform/UI/TableView.h"

class NvFirstResponderTableView : public pf::ui::TableView {
public:
    static constexpr const char* kTouchedNotification = "TableViewTouched";

    using pf::ui::TableView::TableView;
    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
};
