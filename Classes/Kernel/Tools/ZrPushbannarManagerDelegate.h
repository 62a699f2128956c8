#pragma once
// Told when the pictures on offer may have changed; the host then asks for them again.
class ZrPushbannarManagerDelegate {
public:
    virtual ~ZrPushbannarManagerDelegate() = default;
    virtual void NotifyRefreshToolBarBannarInfo() {}
};
