#pragma once
// Reading the content objects that the drawing, handwriting and picture screens hand on as
// dynamic values: the chat screen and the share flow send the same objects.
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Kernel/ImProtocol/Graffiti/Stroke.h"
#include "Platform/Core/Value.h"

namespace pf::gfx {
class Image;
}

class ChatContentObjects {
public:
    // The drawing screen's result: strokes, picture and canvas size (0 x 0 without "size").
    struct Drawing {
        std::vector<Graffiti::Stroke> strokes;
        std::shared_ptr<pf::gfx::Image> image;
        int32_t width = 0, height = 0;
    };

    static std::shared_ptr<pf::gfx::Image> pictureOf(const pf::Value& v);
    // The glyph records of a handwriting line; an empty line's null records stay out.
    static std::vector<pf::Data> recordsOf(const pf::Array& array);
    static Drawing drawingOf(const pf::Dict& d);
};
