#pragma once
// Told by the four-box PIN entry when its fourth digit is typed.
class VellOstrelPasswordView;

class VellOstrelPasswordViewDelegate {
public:
    virtual ~VellOstrelPasswordViewDelegate() = default;
    virtual void finishInputPassword(VellOstrelPasswordView& view) = 0;
};
