#pragma once
// What the picture screen tells its owner: the picture chosen (as it came or filtered). The
// owner closes the screen.
#include <memory>

#include "Platform/Graphics/Image.h"

class MyPhotoImage;

class MyPhotoImageDelegate {
public:
    virtual ~MyPhotoImageDelegate() = default;
    virtual void didPhotoImaeChooseImage(MyPhotoImage&, const std::shared_ptr<const pf::gfx::Image>&) {}
};
