// A short sound loaded from a WAV file and played as a system sound, with a vibration shortcut.
#pragma once

#include <memory>
#include <string>

#include "Platform/Audio/SystemSounds.h"
#include "Platform/Core/Object.h"

class SoundEffect : public pf::Object {
public:
    // Null for an empty path or a file that cannot be loaded as a sound.
    static std::shared_ptr<SoundEffect> soundEffectWithContentsOfFile(const std::string& path);
    // Null when the path is empty, names a folder, or the sound cannot be made.
    static std::shared_ptr<SoundEffect> initWithContentsOfFile(const std::string& path);

    ~SoundEffect() override;
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // Loads another file; the current sound stays when it cannot be loaded.
    void setContentFile(const std::string& path);
    void play() const;
    void playShake() const;

    pf::audio::SystemSoundID sound() const { return sound_; }

    explicit SoundEffect(pf::audio::SystemSoundID sound) : sound_(sound) {}

private:
    pf::audio::SystemSoundID sound_;
};
