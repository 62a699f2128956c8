#include "Classes/UI/UIMessage/VellTableView.h"

void VellTableView::touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    TableView::touchesBeganWithEvent(touches, event);
    if (auto d = chatDelegate()) d->chatTableTouchesBeganWithEvent(touches, event);
}

void VellTableView::touchesEndedWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    // The row the touch lit goes dark; the platform selects nothing.
    TableView::touchesCancelledWithEvent(touches, event);
    if (auto d = chatDelegate()) d->chatTableTouchesEndedWithEvent(touches, event);
}
