#pragma once
// What a screen that verifies a messenger number by a login hears of the login's outcome.
#include <string>

class VellABVellLoginDelegate {
public:
    virtual ~VellABVellLoginDelegate() = default;
    virtual void loginSucceeded() = 0;
    virtual void loginCancelled() = 0;
    virtual void loginFailedWithMsg(const std::string& message) = 0;
    virtual void loginNeedVerifyCodeWithURL(const std::string& url) = 0;
    virtual void loginNeedOstrelPassword() = 0;
    virtual void loginFailedWithWrongPassword() = 0;
};
