#pragma once
// The base of every cloud-store screen: the full-screen background picture behind a white
// view, the back button installed at every appearance (so it replaces a left item set while
// loading), portrait only.
#include "Classes/UI/UIBase/Widget/NvCommonController.h"

class VellOstrelBaseViewController : public NvCommonController {
public:
    static constexpr const char* kBackgroundImage = "ChatView/wl_bg.png";
    static constexpr int kOrientationPortrait = 1;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    static bool shouldAutorotateToInterfaceOrientation(int orientation) {
        return orientation == kOrientationPortrait;
    }
    // For subclasses that wire a back button of their own.
    void backButtonPressed();

    // Kept for subclasses; nothing reads it here.
    bool backButtonHidden() const { return backButtonHidden_; }
    void setBackButtonHidden(bool hidden) { backButtonHidden_ = hidden; }

private:
    bool backButtonHidden_ = false;
};
