#include "Classes/Common/Extension/ObrImagePool.h"

#include <algorithm>
#include <iterator>

#include "Platform/Core/Bundle.h"
#include "Platform/Core/Singletons.h"
#include "Platform/Graphics/ImageFile.h"

ObrImagePool::ObrImagePool() { pool_.reserve(100); }

ObrImagePool& ObrImagePool::defaultPool() { return pf::Singletons::get<ObrImagePool>(); }

ObrImagePool::ImageRef ObrImagePool::load(const std::string& path, bool usePool, bool budgeted) {
    if (path.empty()) return nullptr;
    std::lock_guard guard(lock_);
    if (auto hit = pool_.find(path); hit != pool_.end()) {
        if (hit->second.bytes > 0) ages_.splice(ages_.begin(), ages_, hit->second.age);
        return hit->second.image;
    }
    auto image = pf::gfx::Image::imageWithContentsOfFile(path);
    if (!image || !usePool) return image;
    Kept kept{image, 0, ages_.end()};
    if (budgeted) {
        // Decoded bitmaps are stored 32 bits a pixel; an empty one still counts, so that it ages.
        kept.bytes = std::max<size_t>(1, size_t(image->pixelWidth()) * size_t(image->pixelHeight()) * 4);
        kept.age = ages_.insert(ages_.begin(), path);
        budgetedBytes_ += kept.bytes;
    }
    pool_.emplace(path, std::move(kept));
    if (budgeted) trimToBudget();
    return image;
}

void ObrImagePool::trimToBudget() {
    auto age = ages_.end();
    while (budgetedBytes_ > kPictureBudgetBytes && age != ages_.begin()) {
        --age;
        auto kept = pool_.find(*age);
        if (kept->second.image.use_count() > 1) continue;  // on screen
        const auto newer = std::next(age);
        forget(kept);
        age = newer;
    }
}

void ObrImagePool::forget(std::unordered_map<std::string, Kept>::iterator kept) {
    if (kept->second.bytes > 0) {
        budgetedBytes_ -= kept->second.bytes;
        ages_.erase(kept->second.age);
    }
    pool_.erase(kept);
}

ObrImagePool::ImageRef ObrImagePool::loadImageByPathUsePool(const std::string& path, bool usePool) {
    return load(path, usePool, true);
}

ObrImagePool::ImageRef ObrImagePool::ImageForName(const std::string& path) { return load(path, true, true); }

std::optional<pf::gfx::Size> ObrImagePool::sizeForPath(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    {
        std::lock_guard guard(lock_);
        if (auto hit = pool_.find(path); hit != pool_.end()) return hit->second.image->size();
    }
    return pf::gfx::ImageFile::sizeOfContentsOfFile(path);
}

ObrImagePool::ImageRef ObrImagePool::ImageForNameBasePathCache(const std::string& name, const std::string& basePath,
                                                               bool cache) {
    return load(pf::Bundle::pathForResource(basePath + "/" + name), cache, false);
}

ObrImagePool::ImageRef ObrImagePool::loadImageDirPathUsePool(const std::string& name, const std::string& dirPath,
                                                             bool usePool) {
    return load(pf::Bundle::resourcePath() + "/resource/" + dirPath + "/" + name, usePool, false);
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
    for (auto kept = pool_.begin(); kept != pool_.end();) {
        auto next = std::next(kept);
        if (kept->second.image.use_count() < 2) forget(kept);
        kept = next;
    }
}

size_t ObrImagePool::count() const {
    std::lock_guard guard(lock_);
    return pool_.size();
}

size_t ObrImagePool::largestPixels() const {
    std::lock_guard guard(lock_);
    size_t largest = 0;
    for (const auto& [path, kept] : pool_)
        largest = std::max(largest, size_t(kept.image->pixelWidth()) * size_t(kept.image->pixelHeight()));
    return largest;
}

size_t ObrImagePool::budgetedBytes() const {
    std::lock_guard guard(lock_);
    return budgetedBytes_;
}
