#pragma once
// What screens, widgets and managers may ask of the application's delegate: the main window,
// the tab bar, free calls and whether the application is active. The delegate itself lives above every screen, so they reach it through
// this interface and the application's delegate accessor.
#include <memory>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/UI/ApplicationDelegate.h"

namespace pf::ui {
class Window;
}

class NvTabViewController;
class VellABExpressRecord;

class NvApplicationDelegate : public pf::Object, public pf::ui::ApplicationDelegate {
public:
    // The running application's delegate, or null (no application or another delegate).
    static std::shared_ptr<NvApplicationDelegate> current();

    virtual std::shared_ptr<pf::ui::Window> window() const = 0;
    virtual std::shared_ptr<NvTabViewController> tab() const = 0;
    // Makes the main window key and visible again, after an overlay window of its own.
    virtual void setWindowKeyAndVisible() = 0;
    // Hides the missed-call dot of the dialer tab.
    virtual void removeComingCallMiss() {}
    // Starts a free call to the number, for the contact when there is one (record may be null).
    virtual void showVuziDuziViewControllerExpressRecord(const std::string& number,
                                                         const std::shared_ptr<VellABExpressRecord>& record) = 0;
    // Takes the free-call screen's window away.
    virtual void dismissSondeView() {}
    // Whether the SMS template screen opens for sharing.
    virtual void setIsShowCloudSMSByShare(bool) {}
    // Whether the program was started by a free-call push (the call is answered, not rung).
    virtual bool lanchedFromSondePush() const { return false; }
    // 0 while the application is active, nonzero after it resigned active; a delegate that
    // does not follow the life cycle counts as active.
    virtual int appState() const { return 0; }
    // The SMS template screens were opened by the share flow of the tools tab (not by a chat).
    virtual bool isShowCloudSMSByShare() const { return false; }
    // The own number is being changed: registration texts say "验证" instead of "注册".
    virtual bool isChangePhoneNumberState() const { return false; }
    virtual void setIsChangePhoneNumberState(bool) {}
};
