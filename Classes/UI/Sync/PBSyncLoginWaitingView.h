#pragma once
// The waiting overlay of the messenger-number verification: the login screens' overlay with a
// wider box and two styles, 0 spinner and text, 1 text only. It ends as that one does: on
// its owner's answer or after the setting "VellOstrelWaitTimeout".
#include <memory>

#include "Classes/UI/Sync/VellOstrelLoginWaitingView.h"

class PBSyncLoginWaitingView : public VellOstrelLoginWaitingView {
public:
    using VellOstrelLoginWaitingView::VellOstrelLoginWaitingView;
    static std::shared_ptr<PBSyncLoginWaitingView> initWithFrame(const pf::gfx::Rect& frame);

    int style() const { return style_; }
    // Other values change nothing.
    void setStyle(int style);

private:
    int style_ = 0;
};
