#pragma once
// Hears the emoticon the user chose on the face keyboard: its id in the table of the kind
// shown and its code.
#include <string>

class UIFaceKeyBoard;

class UIFaceKeyBoardDelegate {
public:
    virtual ~UIFaceKeyBoardDelegate() = default;
    virtual void UIFaceKeyBoardDidSelectedAtIndexWithEmotion(UIFaceKeyBoard& keyboard, int index,
                                                             const std::string& emotion) = 0;
};
