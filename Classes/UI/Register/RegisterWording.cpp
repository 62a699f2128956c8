#include "Classes/UI/Register/RegisterWording.h"

#include "Classes/UI/UIBase/Widget/NvApplicationDelegate.h"

bool RegisterWording::checkIsChangePhoneNumberState() {
    auto app = NvApplicationDelegate::current();
    return app && app->isChangePhoneNumberState();
}

void RegisterWording::setChangePhoneNumberState(bool on) {
    if (auto app = NvApplicationDelegate::current()) app->setIsChangePhoneNumberState(on);
}

std::string RegisterWording::convertWordingByState(const std::string& text) {
    if (!checkIsChangePhoneNumberState()) return text;
    static const std::string from = "注册", to = "验证";
    std::string out = text;
    for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
        out.replace(at, from.size(), to);
    return out;
}
