#pragma once
// Receives a finished pen drawing: {"lines": PenDrawLines (the strokes, as the sender packs
// them), "image": PenDrawPicture (the picture, at most 200 points wide), "size": {"width",
// "height"} (the board's size in points)}.
#include "Platform/Core/Value.h"

class NvPenDrawViewController;

class NvPenDrawViewControllerDelegate {
public:
    virtual ~NvPenDrawViewControllerDelegate() = default;
    virtual void didPenDrawViewControllerFinishDraw(NvPenDrawViewController& screen, const pf::Dict& drawing) = 0;
};
