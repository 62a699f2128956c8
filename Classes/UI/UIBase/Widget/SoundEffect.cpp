#include "Classes/UI/UIBase/Widget/SoundEffect.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Singletons.h"

using pf::audio::SystemSounds;

namespace {

std::optional<pf::audio::SystemSoundID> load(const std::string& path) {
    if (path.empty()) return std::nullopt;
    pf::Error error;
    auto id = SystemSounds::instance().createSound(path, &error);
    if (!id) pf::log::warn("no sound from {}: {}", path, error.localizedDescription());
    return id;
}

}  // namespace

std::shared_ptr<SoundEffect> SoundEffect::soundEffectWithContentsOfFile(const std::string& path) {
    return initWithContentsOfFile(path);
}

std::shared_ptr<SoundEffect> SoundEffect::initWithContentsOfFile(const std::string& path) {
    auto id = load(path);
    return id ? std::make_shared<SoundEffect>(*id) : nullptr;
}

SoundEffect::~SoundEffect() {
    // The service may already be gone when single instances are torn down at exit.
    if (auto sounds = pf::Singletons::existing<SystemSounds>()) sounds->dispose(sound_);
}

void SoundEffect::setContentFile(const std::string& path) {
    auto id = load(path);
    if (!id) return;
    SystemSounds::instance().dispose(sound_);
    sound_ = *id;
}

void SoundEffect::play() const { SystemSounds::instance().play(sound_); }

void SoundEffect::playShake() const { SystemSounds::instance().play(SystemSounds::kVibrate); }
