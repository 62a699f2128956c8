#pragma once
// What the kernel asks of the screens: alerts, the tab bar's badges, the status bar's message
// notices and opening an address with the platform. The kernel never includes a screen; the
// application installs its own at start-up (pf::Singletons::install<ZrKernelScreens>) and tests
// install a recorder. The base shows nothing and answers "nothing selected".
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Action.h"
#include "Platform/Core/Object.h"

class ZrMessageEntity;

class ZrKernelScreens : public pf::Object {
public:
    struct Alert {
        std::string title;
        std::string message;
        // Index 0 when given; the other buttons follow from 1 (from 0 without a cancel button).
        std::string cancelButton;
        std::vector<std::string> otherButtons;
        int tag = 0;
    };

    static ZrKernelScreens& GetInstance();

    // Shows the alert; the pressed button calls clicked with {"tag", "buttonIndex"}.
    virtual void showAlert(const Alert& /*alert*/, const pf::Action& /*clicked*/) {}
    // The badge text of a tab of the main tab bar (none clears it).
    virtual void setTabBadge(int /*index*/, const std::optional<std::string>& /*value*/) {}
    // The selected tab of the main tab bar, -1 before there is one.
    virtual int selectedTabIndex() const { return -1; }
    // Clears every message notice of the status bar.
    virtual void popAllMessageStatus() {}
    virtual void openURL(const std::string& /*url*/) {}
    // The modal progress overlay: shown with its label, the label while it shows (none when
    // it does not), and dismissed. Whoever shows it keeps its own time-out.
    virtual void showProgressOverlay(const std::string& /*label*/) {}
    virtual std::optional<std::string> progressOverlayLabel() const { return std::nullopt; }
    virtual void dismissProgressOverlay(bool /*animated*/) {}
    // Whether the received message's chat is open on screen; the application then marks it
    // read (state 11) and sends its receipt.
    virtual bool IsPeerChatController(const std::shared_ptr<ZrMessageEntity>& /*message*/) { return false; }
};
