#pragma once
// Told when the receive screen's last queued card is gone. Held weakly.
class NvBumpRecvController;

class NvBumpRecvControllerDelegate {
public:
    virtual ~NvBumpRecvControllerDelegate() = default;
    virtual void bumpRecvControllerDidClearAllRecvBusinessCards(NvBumpRecvController& controller) = 0;
};
