#include "Classes/UI/Setting/NvFirstResponderTableView.h"

#include "Platform/Core/NotificationCenter.h"

void NvFirstResponderTableView::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    pf::ui::TableView::touchesBeganWithEvent(touches, event);
    pf::NotificationCenter::defaultCenter().postNotification(kTouchedNotification);
}
