#pragma once
// The root view of the SMS-code screen: every touch that begins on it (after the usual
// handling) posts "FirstViewTouched", so the screen can drop the keyboard on a background tap.
#include "Platform/UI/View.h"

class NvOstrelVerifyFirstResponderView : public pf::ui::View {
public:
    static constexpr const char* kTouchedNotification = "FirstViewTouched";

    using pf::ui::View::View;
    void touchesBeganWithEvent(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
};
