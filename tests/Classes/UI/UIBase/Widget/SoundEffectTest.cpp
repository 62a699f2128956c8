#include <gtest/gtest.h>

#include "Classes/UI/UIBase/Widget/SoundEffect.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "tests/support/TestEnvironment.h"

namespace {

using pf::audio::SystemSounds;

std::string bundleSound(const char* name) { return pf::Bundle::pathForResource(std::string("resource/sounds/") + name); }

TEST(SoundEffectTest, OnlyLoadableFilesMakeASoundEffect) {
    const std::string folder = testsupport::homePath() + "/folder.wav";
    ASSERT_TRUE(pf::Files::createDirectories(folder));
    const std::string text = testsupport::homePath() + "/text.wav";
    ASSERT_TRUE(pf::Files::writeAtomically(text, pf::dataFromString("RIFF but not really")));
    for (const std::string& path : {std::string(), folder, text, testsupport::homePath() + "/missing.wav"}) {
        EXPECT_FALSE(SoundEffect::soundEffectWithContentsOfFile(path)) << path;
        EXPECT_FALSE(SoundEffect::initWithContentsOfFile(path)) << path;
    }
    EXPECT_EQ(SystemSounds::instance().soundCount(), 0u);
}

TEST(SoundEffectTest, PlaysItsSoundAndDisposesOfItWhenGone) {
    auto& sounds = SystemSounds::instance();
    auto effect = SoundEffect::soundEffectWithContentsOfFile(bundleSound("dial_1.wav"));
    ASSERT_TRUE(effect);
    const auto id = effect->sound();
    effect->play();
    effect->play();
    ASSERT_EQ(sounds.plays().size(), 2u);
    EXPECT_EQ(sounds.plays()[1].sound, id);

    effect->playShake();
    EXPECT_EQ(sounds.vibrations(), 1);
    EXPECT_EQ(sounds.plays().size(), 2u);

    effect.reset();
    EXPECT_FALSE(sounds.contains(id));
}

TEST(SoundEffectTest, ANewContentFileReplacesTheSoundOnlyWhenItLoads) {
    auto& sounds = SystemSounds::instance();
    auto effect = SoundEffect::initWithContentsOfFile(bundleSound("dial_1.wav"));
    ASSERT_TRUE(effect);
    const auto first = effect->sound();

    effect->setContentFile(testsupport::homePath() + "/missing.wav");
    effect->setContentFile("");
    EXPECT_EQ(effect->sound(), first);
    EXPECT_TRUE(sounds.contains(first));

    effect->setContentFile(bundleSound("dial_2.wav"));
    const auto second = effect->sound();
    EXPECT_NE(second, first);
    EXPECT_FALSE(sounds.contains(first));  // the old sound is not left behind
    effect->play();
    ASSERT_EQ(sounds.plays().size(), 1u);
    EXPECT_EQ(sounds.plays()[0].path, bundleSound("dial_2.wav"));
    EXPECT_EQ(sounds.soundCount(), 1u);
}

}  // namespace
