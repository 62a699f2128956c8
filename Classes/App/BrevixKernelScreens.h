#pragma once
// The screens as the kernel reaches them: alerts over the main window, the main tab bar's
// badges and selection, the status bar's message notices and the platform's address opener.
// Installed once at start-up.
#include <map>

#include "Classes/Kernel/ZrKernelScreens.h"
#include "Platform/UI/AlertViewDelegate.h"

class BrevixKernelScreens : public ZrKernelScreens, public pf::ui::AlertViewDelegate {
public:
    static void install();

    void showAlert(const Alert& alert, const pf::Action& clicked) override;
    void setTabBadge(int index, const std::optional<std::string>& value) override;
    int selectedTabIndex() const override;
    void popAllMessageStatus() override;
    void openURL(const std::string& url) override;
    bool IsPeerChatController(const std::shared_ptr<ZrMessageEntity>& message) override;
    void showProgressOverlay(const std::string& label) override;
    std::optional<std::string> progressOverlayLabel() const override;
    void dismissProgressOverlay(bool animated) override;

    void alertViewClickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    void alertViewDidDismissWithButtonIndex(pf::ui::AlertView& alert, int index) override;

private:
    // The kernel's action of every alert on screen.
    std::map<const pf::ui::AlertView*, pf::Action> shown_;
};
