#pragma once
// Hears the recording panel: a failure panel ("时间过短") has gone.

class VellPttTipsView;

class VellPttTipsViewProtocol {
public:
    virtual ~VellPttTipsViewProtocol() = default;
    virtual void didVellPttTipsViewDismiss(VellPttTipsView& tips) = 0;
};
