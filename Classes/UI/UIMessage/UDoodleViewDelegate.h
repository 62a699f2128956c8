#pragma once
// Hears the inline handwriting board: writing began, and its state changed.
class UDoodleView;

class UDoodleViewDelegate {
public:
    virtual ~UDoodleViewDelegate() = default;
    virtual void didUDoodleViewStartEdit(UDoodleView& /*board*/) {}
    virtual void updateState() {}
};
