#pragma once
// The base of every cloud-store screen: the full-screen background picture behind a white
// view, the back button installed at every appearance (so it replaces a left item set while
// loading), portrait only.
#include <string>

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

    // The account screens' alert: title "nsLoginAlertViewTitle", the message, one "确定".
    static void showLoginAlert(const std::string& message);
    // Pops, animated, to the topmost sync settings screen of the stack, else to the topmost
    // backup screen (found by class); false, and nothing changes, when the stack has neither.
    bool popToSyncSettingOrBackupScreen();

    // Kept for subclasses; nothing reads it here.
    bool backButtonHidden() const { return backButtonHidden_; }
    void setBackButtonHidden(bool hidden) { backButtonHidden_ = hidden; }

private:
    bool backButtonHidden_ = false;
};
