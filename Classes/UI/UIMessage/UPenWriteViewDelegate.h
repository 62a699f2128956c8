#pragma once
// Hears that characters were deleted on the full-screen handwriting board.
class UPenWriteView;

class UPenWriteViewDelegate {
public:
    virtual ~UPenWriteViewDelegate() = default;
    virtual void didUDoodleViewDel() {}
};
