#pragma once
// The wording of the registration screens: while a number change is under way (the
// application delegate's change-number state), every "注册" in a text reads "验证".
#include <string>

class RegisterWording {
public:
    static bool checkIsChangePhoneNumberState();
    static void setChangePhoneNumberState(bool on);
    static std::string convertWordingByState(const std::string& text);
};
