#pragma once
// The registration step that asks for the user's name. Not built yet: an empty screen that
// keeps the registered number and whether an existing user's name is being completed.
#include <string>

#include "Classes/UI/UIMessage/NvViewControllerWithSmsUpActive.h"

class RegisterThirdViewController : public NvViewControllerWithSmsUpActive {
public:
    const std::string& mobileString() const { return mobileString_; }
    void setMobileString(const std::string& mobile) { mobileString_ = mobile; }
    bool update() const { return update_; }
    void setUpdate(bool on) { update_ = on; }

private:
    std::string mobileString_;
    bool update_ = false;
};
