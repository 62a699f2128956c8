#include "Platform/Audio/SystemSounds.h"

#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Singletons.h"

namespace pf::audio {

SystemSounds& SystemSounds::instance() { return Singletons::get<SystemSounds>(); }

std::optional<SystemSoundID> SystemSounds::createSound(const std::string& path, Error* error) {
    auto wav = WavFile::read(path, error);
    if (!wav) return std::nullopt;
    std::lock_guard lock(mutex_);
    const SystemSoundID id = next_++;
    sounds_[id] = Sound{path, std::make_shared<const WavFile>(std::move(*wav))};
    return id;
}

bool SystemSounds::dispose(SystemSoundID sound) {
    std::lock_guard lock(mutex_);
    return sounds_.erase(sound) > 0;
}

void SystemSounds::play(SystemSoundID sound) {
    if (sound == kVibrate) {
        vibrate();
        return;
    }
    std::lock_guard lock(mutex_);
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) return;
    plays_.push_back(Play{sound, it->second.path, it->second.wav->duration(), Clock::monotonic()});
    log::debug("system sound {} ({})", sound, it->second.path);
}

void SystemSounds::vibrate() {
    std::lock_guard lock(mutex_);
    ++vibrations_;
}

bool SystemSounds::contains(SystemSoundID sound) const {
    std::lock_guard lock(mutex_);
    return sounds_.count(sound) > 0;
}

std::shared_ptr<const WavFile> SystemSounds::wave(SystemSoundID sound) const {
    std::lock_guard lock(mutex_);
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? nullptr : it->second.wav;
}

size_t SystemSounds::soundCount() const {
    std::lock_guard lock(mutex_);
    return sounds_.size();
}

std::vector<SystemSounds::Play> SystemSounds::plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
}

int SystemSounds::vibrations() const {
    std::lock_guard lock(mutex_);
    return vibrations_;
}

}  // namespace pf::audio
