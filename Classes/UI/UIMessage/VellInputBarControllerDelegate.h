#pragma once
// What the chat's input bar tells the chat screen; every call is optional.
#include <string>

class VellInputBarController;

class VellInputBarControllerDelegate {
public:
    virtual ~VellInputBarControllerDelegate() = default;
    // A move or resize of the bar has ended.
    virtual void didVellInputBarControllerResizeFinished(VellInputBarController&) {}
    virtual void didVellInputBarControllerClickSend(VellInputBarController&) {}
    // The text field is about to become active.
    virtual void didVellInputBarControllerShouldBeginInputText(VellInputBarController&) {}
    virtual void didVellInputBarControllerChange(VellInputBarController&) {}
    // An avatar emoticon was chosen on the face keyboard; its code.
    virtual void didVellInputBarControllerEndChooseAvatar(VellInputBarController&, const std::string& /*code*/) {}
};
