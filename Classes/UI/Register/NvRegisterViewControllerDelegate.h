#pragma once
// Told by the registration screens, on the screen that presented them, that the registration
// is done; the receiver closes what it presented.
class NvRegisterViewControllerDelegate {
public:
    virtual ~NvRegisterViewControllerDelegate() = default;
    virtual void registerFinished() = 0;
};
