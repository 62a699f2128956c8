#pragma once
// The strokes of a finished pen drawing as they travel from the drawing screen to the sender:
// the value under "lines" of the drawing screen's result.
#include <vector>

#include "Classes/Kernel/ImProtocol/Graffiti/Stroke.h"
#include "Platform/Core/Object.h"

class PenDrawLines : public pf::Object {
public:
    PenDrawLines() = default;
    explicit PenDrawLines(std::vector<Graffiti::Stroke> s) : strokes(std::move(s)) {}
    std::vector<Graffiti::Stroke> strokes;
};
