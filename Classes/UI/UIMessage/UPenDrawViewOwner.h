#pragma once
// The handwriting board that holds a line of written characters: it hears when the line
// changes, how high its row wants to be, and that the line was touched.
class UPenDrawViewOwner {
public:
    virtual ~UPenDrawViewOwner() = default;
    virtual void updateState() = 0;
    virtual void adjustFrame(int rowHeight) = 0;
    virtual void penDrawViewTouched() {}
};
