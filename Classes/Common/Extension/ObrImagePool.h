// The shared cache of decoded pictures, keyed by full file path. Interface icons, faces,
// avatars, sync and skin pictures live in the bundle's "resource" folder; each request says
// whether its picture stays in the pool. On a memory warning the application drops the
// pictures nothing else holds (clearUnuseCacheImage).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "Platform/Core/Object.h"
#include "Platform/Graphics/Image.h"

class ObrImagePool : public pf::Object {
public:
    using ImageRef = std::shared_ptr<pf::gfx::Image>;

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

private:
    int skin_ = 0;
    mutable std::mutex lock_;
    std::unordered_map<std::string, ImageRef> pool_;
};
