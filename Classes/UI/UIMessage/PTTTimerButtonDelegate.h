#pragma once
// Hears the hold-to-talk button: pressed (start recording) and released (end it).

class PTTTimerButton;

class PTTTimerButtonDelegate {
public:
    virtual ~PTTTimerButtonDelegate() = default;
    virtual void didButtonTouchUpInside(PTTTimerButton& button) = 0;
    virtual void didButtonTouchDownInside(PTTTimerButton& button) = 0;
};
