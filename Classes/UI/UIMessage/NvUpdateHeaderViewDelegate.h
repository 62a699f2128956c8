#pragma once
// The owner of a load-earlier bar: asked to load the previous page.

class NvUpdateHeaderView;

class NvUpdateHeaderViewDelegate {
public:
    virtual ~NvUpdateHeaderViewDelegate() = default;
    virtual void updateHeaderViewWillUpdate(NvUpdateHeaderView& header) = 0;
};
