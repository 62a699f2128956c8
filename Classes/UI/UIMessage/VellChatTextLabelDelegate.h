#pragma once
// What a chat text label tells about touches on its links and phone numbers.
#include "Classes/Kernel/Chat/ParseRange.h"

class VellChatTextLabel;

class VellChatTextLabelDelegate {
public:
    virtual ~VellChatTextLabelDelegate() = default;
    virtual void VellChatTextLabelDidTouchDownOnSpecialRange(VellChatTextLabel&, const ParseRange&) {}
    virtual void VellChatTextLabelDidTouchUpOnSpecialRange(VellChatTextLabel&, const ParseRange&) {}
};
