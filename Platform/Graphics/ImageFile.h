// Which file a picture path is read from: "name@2x.ext" at scale 2 when there is one, then the
// file itself at scale 1 (2 when its own name ends in "@2x"); and a picture's size read from its
// file's header, for callers that lay pictures out without drawing them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Graphics/Size.h"

namespace pf::gfx {

class ImageFile {
public:
    struct Candidate {
        std::string path;
        double scale = 1.0;
    };
    // The files to try, in order; the first that reads is the picture.
    static std::vector<Candidate> candidatesFor(const std::string& path);
    // The size() in points that Image::imageWithContentsOfFile's picture has, without decoding
    // it; nothing when no candidate is a picture.
    static std::optional<Size> sizeOfContentsOfFile(const std::string& path);
};

}  // namespace pf::gfx
