#pragma once
// Hears that a stroke began on a paint board.
class YmPaintBoard;

class YmPaintBoardDelegate {
public:
    virtual ~YmPaintBoardDelegate() = default;
    virtual void didYmPaintBoardStartPaint(YmPaintBoard& /*board*/) {}
};
