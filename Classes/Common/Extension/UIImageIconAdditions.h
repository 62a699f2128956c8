// The picture helpers behind every contact head image: the rounded icon with a white fill and
// an optional border, grey, scaled and rounded variants, comparison and saving.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Size.h"

class UIImageIconAdditions {
public:
    using ImageRef = std::shared_ptr<pf::gfx::Image>;

    // A square icon of side `width` points with rounded corners, white behind the picture and
    // a border; drawn at the screen's scale.
    static ImageRef iconImageWithWidthCornerRadiusBorderBorderColor(const pf::gfx::Image& image, double width,
                                                                    double radius, double border,
                                                                    const pf::gfx::Color& borderColour);
    static ImageRef iconImageWithWidthCornerRadius(const pf::gfx::Image& image, double width, double radius);
    // The picture clipped to corners of that radius, at its own size.
    static ImageRef imageWithRadius(const pf::gfx::Image& image, double radius);
    // The picture at its own size (scale 1) with its corners cut to quarter ellipses of radii
    // ovalWidth × ovalHeight, each at most half the picture's side; 0 keeps square corners.
    // Takes over the given picture; null for no picture or an empty one.
    static ImageRef newRoundCornerImage(ImageRef image, int ovalWidth, int ovalHeight);
    // Grey by 0.3 red + 0.59 green + 0.11 blue, alpha kept.
    static ImageRef grayImage(const pf::gfx::Image& image);
    static ImageRef scaleToSize(const pf::gfx::Image& image, pf::gfx::Size size);
    // Type 1 writes JPEG at quality 1, any other type PNG; atomically.
    static bool writeToFileUseType(const pf::gfx::Image& image, const std::string& path, int type);
    // Both encode to the same PNG bytes.
    static bool isEqualToImage(const pf::gfx::Image& image, const pf::gfx::Image* other);
};
