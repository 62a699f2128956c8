#include "Classes/Common/Extension/ObrImagePool.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/Bundle.h"
#include "Platform/Core/Singletons.h"

ObrImagePool::ObrImagePool() { pool_.reserve(100); }

ObrImagePool& ObrImagePool::defaultPool() { return pf::Singletons::get<ObrImagePool>(); }

ObrImagePool::ImageRef ObrImagePool::loadImageByPathUsePool(const std::string& path, bool usePool) {
    if (path.empty()) return nullptr;
    std::lock_guard guard(lock_);
    if (auto hit = pool_.find(path); hit != pool_.end()) return hit->second;
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    if (image && usePool) pool_.emplace(path, image);
    return image;
}

ObrImagePool::ImageRef ObrImagePool::ImageForName(const std::string& path) {
    return loadImageByPathUsePool(path, true);
}

ObrImagePool::ImageRef ObrImagePool::ImageForNameBasePathCache(const std::string& name, const std::string& basePath,
                                                               bool cache) {
    return loadImageByPathUsePool(pf::Bundle::pathForResource(basePath + "/" + name), cache);
}

ObrImagePool::ImageRef ObrImagePool::loadImageDirPathUsePool(const std::string& name, const std::string& dirPath,
                                                             bool usePool) {
    return loadImageByPathUsePool(pf::Bundle::resourcePath() + "/resource/" + dirPath + "/" + name, usePool);
}

ObrImagePool::ImageRef ObrImagePool::IconImageForNameCache(const std::string& name, bool cache) {
    return loadImageDirPathUsePool(name, "icon", cache);
}

ObrImagePool::ImageRef ObrImagePool::FaceImageForName(const std::string& name) {
    return loadImageDirPathUsePool(name, "Face", true);
}

ObrImagePool::ImageRef ObrImagePool::avatarImageForName(const std::string& name) {
    return loadImageDirPathUsePool(name, "Avatar", true);
}

ObrImagePool::ImageRef ObrImagePool::syncImageForNameCache(const std::string& name, bool cache) {
    return loadImageDirPathUsePool(name, "Image", cache);
}

ObrImagePool::ImageRef ObrImagePool::SkinImageForNameCache(const std::string& name, bool cache) {
    return ImageForNameBasePathCache(name, "resource/Skin/Skin" + std::to_string(skin_), cache);
}

ObrImagePool::ImageRef ObrImagePool::SDKImageForName(const std::string&) { return nullptr; }

void ObrImagePool::nextSkin() {
    skin_ += 1;
    if (skin_ > 2) skin_ = 1;
}

void ObrImagePool::clearUnuseCacheImage() {
    std::lock_guard guard(lock_);
    std::vector<std::string> idle;
    idle.reserve(40);
    for (const auto& [path, image] : pool_) {
        if (image.use_count() < 2) idle.push_back(path);
    }
    for (const auto& path : idle) pool_.erase(path);
}

size_t ObrImagePool::count() const {
    std::lock_guard guard(lock_);
    return pool_.size();
}

size_t ObrImagePool::largestPixels() const {
    std::lock_guard guard(lock_);
    size_t largest = 0;
    for (const auto& [path, image] : pool_) largest = std::max(largest, size_t(image->pixelWidth()) * size_t(image->pixelHeight()));
    return largest;
}
