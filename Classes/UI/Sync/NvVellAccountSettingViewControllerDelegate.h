#pragma once
// Told the outcome of a messenger-number verification. Every operation answers whether the
// delegate handled it; the defaults answer NO, as a delegate without that operation would.
class NvVellAccountSettingViewControllerDelegate {
public:
    virtual ~NvVellAccountSettingViewControllerDelegate() = default;
    // The number was verified; a delegate that handles it closes the screen itself.
    virtual bool loginVellSuccess() { return false; }
    virtual bool loginVellFailed() { return false; }
    // The user pressed back; a delegate that handles it closes the screen itself.
    virtual bool loginVellCancel() { return false; }
};
