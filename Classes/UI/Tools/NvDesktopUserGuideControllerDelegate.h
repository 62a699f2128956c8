#pragma once
// The opener of the desktop-shortcut guide, asked to take it away once it has faded out.
class NvDesktopUserGuideControllerDelegate {
public:
    virtual ~NvDesktopUserGuideControllerDelegate() = default;
    virtual void stopDesktopUserGuildUI() = 0;
};
