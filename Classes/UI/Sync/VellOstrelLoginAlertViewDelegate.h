#pragma once
// What the sync-password alert tells its owner.
#include <string>

class VellOstrelLoginAlertView;

class VellOstrelLoginAlertViewDelegate {
public:
    virtual ~VellOstrelLoginAlertViewDelegate() = default;
    // The typed text, "" when nothing was typed.
    virtual void loginAlertViewDidClickOKWithPassword(VellOstrelLoginAlertView& alert, const std::string& password) = 0;
    virtual void loginAlertViewDidClickCancel(VellOstrelLoginAlertView& alert) = 0;
};
