#pragma once
// A picture carried in a dynamic value: the value under "image" of the drawing screen's result.
#include <memory>

#include "Platform/Core/Object.h"
#include "Platform/Graphics/Image.h"

class PenDrawPicture : public pf::Object {
public:
    explicit PenDrawPicture(std::shared_ptr<pf::gfx::Image> i) : image(std::move(i)) {}
    std::shared_ptr<pf::gfx::Image> image;
};
