#pragma once
// Hears the pen tool menu: a background picked (style 0), or pen / eraser and width changed.
class PenDrawToolViewMenuView;

class PenDrawToolViewMenuViewDelegate {
public:
    virtual ~PenDrawToolViewMenuViewDelegate() = default;
    virtual void penDrawToolViewMenuViewDidSelectAtIndex(PenDrawToolViewMenuView& /*menu*/, int /*index*/) {}
    virtual void penDrawToolViewMenuViewDidChangeValueWithSegmentedControlIndex(PenDrawToolViewMenuView& /*menu*/,
                                                                                 double /*value*/, int /*index*/) {}
};
