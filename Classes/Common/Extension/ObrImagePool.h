// The shared cache of decoded pictures, keyed by full file path. Interface icons, faces,
// avatars, sync and skin pictures live in the bundle's "resource" folder; each request says
// whether its picture stays in the pool. Bundle pictures are a fixed set and stay once kept;
// pictures from elsewhere (chat thumbnails, drawings, shared pictures) grow with every chat
// opened, so the pool keeps at most kPictureBudgetBytes of them that nothing else holds, the
// least recently asked for going first, and decodes one again when it is asked for after.
// On a memory warning the application drops every picture nothing else holds
// (clearUnuseCacheImage).
#pragma once

#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "Platform/Core/Object.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Size.h"

class ObrImagePool : public pf::Object {
public:
    using ImageRef = std::shared_ptr<pf::gfx::Image>;

    // Decoded pictures from outside the bundle kept at most, by their pixels' bytes. A chat
    // screen shows about four thumbnails at once, and the largest (240 x 180) take 169 KB: 8 MB
    // keeps the last dozen chats' pictures, so going back to them or scrolling one draws without
    // decoding, while a session of hundreds of chats stays within a few percent of the phone's
    // memory. Pictures something still holds (shown on screen) are never dropped and may take
    // the pool past it.
    static constexpr size_t kPictureBudgetBytes = size_t(8) << 20;

    ObrImagePool();
    ObrImagePool(const ObrImagePool&) = delete;
    ObrImagePool& operator=(const ObrImagePool&) = delete;

    // The one pool of the run.
    static ObrImagePool& defaultPool();

    // The single loader: a cached picture is returned whatever usePool says; otherwise the
    // file is decoded and, when usePool is set, kept. Nullptr for "", a missing file or one
    // that is no picture.
    ImageRef loadImageByPathUsePool(const std::string& path, bool usePool);
    ImageRef ImageForName(const std::string& path);
    // The size in points of the picture at path, without decoding it when it is not kept;
    // nothing for a missing file or one that is no picture.
    std::optional<pf::gfx::Size> sizeForPath(const std::string& path) const;
    // The bundle resource of that name in that bundle subfolder.
    ImageRef ImageForNameBasePathCache(const std::string& name, const std::string& basePath, bool cache);
    // "<resource path>/resource/<dirPath>/<name>"; the name may hold subfolders.
    ImageRef loadImageDirPathUsePool(const std::string& name, const std::string& dirPath, bool usePool);

    ImageRef IconImageForNameCache(const std::string& name, bool cache);
    ImageRef FaceImageForName(const std::string& name);
    ImageRef avatarImageForName(const std::string& name);
    ImageRef syncImageForNameCache(const std::string& name, bool cache);
    ImageRef SkinImageForNameCache(const std::string& name, bool cache);
    ImageRef SDKImageForName(const std::string& name);

    int skin() const { return skin_; }
    void nextSkin();  // 0 -> 1 -> 2 -> 1 -> 2 ...

    // Drops every kept picture that only the pool holds.
    void clearUnuseCacheImage();

    // Number of kept pictures (for diagnostics and tests).
    size_t count() const;
    // Pixels of the largest kept picture (for diagnostics and tests).
    size_t largestPixels() const;
    // Bytes of the kept pictures from outside the bundle (for diagnostics and tests).
    size_t budgetedBytes() const;

private:
    struct Kept {
        ImageRef image;
        size_t bytes = 0;  // 0 for a bundle picture, which stays out of the budget
        std::list<std::string>::iterator age;  // into ages_, for a picture under the budget
    };

    ImageRef load(const std::string& path, bool usePool, bool budgeted);
    // Drops the least recently asked-for pictures under the budget that nothing else holds
    // until the rest fit it.
    void trimToBudget();
    void forget(std::unordered_map<std::string, Kept>::iterator kept);

    int skin_ = 0;
    mutable std::mutex lock_;
    std::unordered_map<std::string, Kept> pool_;
    std::list<std::string> ages_;  // paths of the pictures under the budget, most recent first
    size_t budgetedBytes_ = 0;
};
