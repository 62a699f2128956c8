#pragma once
// Told by the share flow; every operation is optional, and only the finish is ever sent.
class NvShareHelper;

class NvShareHelperDelegate {
public:
    virtual ~NvShareHelperDelegate() = default;
    virtual void didNvShareHelperStartShare(NvShareHelper&) {}
    virtual void didNvShareHelperCancelShare(NvShareHelper&) {}
    virtual void didNvShareHelperFinishShare(NvShareHelper&) {}
};
