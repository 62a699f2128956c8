#pragma once
// Forwarding a stored message: whether it can go at all, by the server's file key, or from
// its files on disk, and copies of those files under a new name for the forwarded message.
//
// Files are named by the message's content c: pictures (3) a thumbnail thumb/c.png and a
// full picture detail/c.png; pen drawings (7) their picture pendraw/c.png and data
// thumb/c.data; voice clips (4) ptt/c.amr (folders of the file layout). A content that is not one safe path
// component names no file.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Graphics/Size.h"

namespace pf::gfx {
class Image;
}
class ZrMessageEntity;

class ForwardHelperFunctions {
public:
    // Text and voice clips; pictures and drawings by file key or from their data.
    static bool canForward(const ZrMessageEntity& entity);
    // The store holds a server file key for the message (never for text).
    static bool canForwardByServer(const ZrMessageEntity& entity);
    // Always for a voice clip (the store relies on it); a picture's full picture or a
    // drawing's data file is on disk; never for other messages.
    static bool canFindOriginalData(const ZrMessageEntity& entity);
    // Copies the message's files under a new random name and returns it; nothing when its
    // first file (thumbnail, drawing picture, clip) is missing. A picture's thumbnail is made
    // anew from the full picture when that exists (JPEG data, kept under ".png").
    static std::optional<std::string> saveDataForForwardMessage(const ZrMessageEntity& entity);
    // The picture drawn at scale 1, shrunk to fit the box when it does not, proportions kept.
    static std::shared_ptr<pf::gfx::Image> resizeImageMessage(const pf::gfx::Image& image, pf::gfx::Size box);
};
