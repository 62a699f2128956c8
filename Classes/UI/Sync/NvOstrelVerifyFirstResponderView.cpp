#include "Classes/UI/Sync/NvOstrelVerifyFirstResponderView.h"

#include "Platform/Core/NotificationCenter.h"

void NvOstrelVerifyFirstResponderView::touchesBeganWithEvent(const pf::ui::TouchSet& touches,
                                                            const pf::ui::Event& event) {
    pf::ui::View::touchesBeganWithEvent(touches, event);
    pf::NotificationCenter::defaultCenter().postNotification(kTouchedNotification);
}
