#pragma once
// What the foot of a tool's install page tells when one of its buttons is pressed.

class NvToolFootViewDelegate {
public:
    virtual ~NvToolFootViewDelegate() = default;
    virtual void startNowBtnClickNotify() {}
    virtual void installBtnClickNotify() {}
    virtual void uninstallBtnClickNotify() {}
};
