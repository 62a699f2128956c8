#include <gtest/gtest.h>

#include <cstring>

#include "Platform/Audio/SystemSounds.h"
#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Bundle.h"
#include "Platform/Core/Files.h"
#include "tests/support/TestEnvironment.h"

namespace {

using pf::audio::SystemSounds;
using pf::audio::WavFile;

void put(pf::Data& d, const char* tag) { d.insert(d.end(), tag, tag + 4); }
void put16(pf::Data& d, uint16_t v) { d.insert(d.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void put32(pf::Data& d, uint32_t v) { put16(d, uint16_t(v)); put16(d, uint16_t(v >> 16)); }

// A canonical WAV file; `extra` is a chunk placed between the format and the data.
pf::Data wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const pf::Data& samples,
             const pf::Data& extra = {}) {
    pf::Data d;
    put(d, "RIFF");
    put32(d, uint32_t(36 + extra.size() + samples.size()));
    put(d, "WAVE");
    put(d, "fmt ");
    put32(d, 16);
    put16(d, format);
    put16(d, channels);
    put32(d, rate);
    put32(d, rate * channels * bits / 8);
    put16(d, uint16_t(channels * bits / 8));
    put16(d, bits);
    d.insert(d.end(), extra.begin(), extra.end());
    put(d, "data");
    put32(d, uint32_t(samples.size()));
    d.insert(d.end(), samples.begin(), samples.end());
    return d;
}

std::string writeFile(const std::string& name, const pf::Data& bytes) {
    const std::string path = testsupport::homePath() + "/" + name;
    EXPECT_TRUE(pf::Files::writeAtomically(path, bytes));
    return path;
}

TEST(WavFileTest, ReadsPcmSamplesAndSkipsOtherChunks) {
    pf::Data list;
    put(list, "LIST");
    put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});  // odd length, padded
    auto w = WavFile::parse(wav(1, 1, 8000, 16, {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80}, list));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->sampleRate, 8000);
    EXPECT_EQ(w->samples, (std::vector<int16_t>{1, 32767, -32768}));

    auto eight = WavFile::parse(wav(1, 2, 16000, 8, {0x80, 0xFF, 0x00, 0x80}));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->frameCount(), 2u);
    EXPECT_EQ(eight->samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256, 0}));
    EXPECT_DOUBLE_EQ(eight->duration(), 2.0 / 16000);

    // A data length past the end keeps the whole frames that are there.
    auto cut = wav(1, 1, 8000, 16, {1, 0, 2, 0, 3});
    auto kept = WavFile::parse(cut);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->samples.size(), 2u);
    cut[40] = 0xFF;  // declared data length 255
    ASSERT_TRUE(WavFile::parse(cut));
    EXPECT_EQ(WavFile::parse(cut)->samples.size(), 2u);
}

TEST(WavFileTest, RefusesWhatIsNotLinearPcm) {
    const pf::Data pcm = {0, 0, 0, 0};
    pf::Data shortFormat = wav(1, 1, 8000, 16, pcm);
    shortFormat[16] = 12;  // format chunk too small
    pf::Data hugeFormat = wav(1, 1, 8000, 16, pcm);
    hugeFormat[19] = 0x7F;  // format chunk longer than the file
    pf::Data dataFirst;
    put(dataFirst, "RIFF");
    put32(dataFirst, 12);
    put(dataFirst, "WAVE");
    put(dataFirst, "data");
    put32(dataFirst, 0);
    const pf::Data whole = wav(1, 1, 8000, 16, pcm);
    const pf::Data noData(whole.begin(), whole.begin() + 36);

    struct Case {
        const char* what;
        pf::Data bytes;
        int code;
    } cases[] = {
        {"empty", {}, WavFile::NotWave},
        {"text", pf::dataFromString("hello, this is not a sound file"), WavFile::NotWave},
        {"a-law", wav(6, 1, 8000, 8, pcm), WavFile::Unsupported},
        {"24-bit", wav(1, 1, 8000, 24, pcm), WavFile::Unsupported},
        {"no channels", wav(1, 0, 8000, 16, pcm), WavFile::Unsupported},
        {"six channels", wav(1, 6, 8000, 16, pcm), WavFile::Unsupported},
        {"rate 0", wav(1, 1, 0, 16, pcm), WavFile::Unsupported},
        {"short format", shortFormat, WavFile::Truncated},
        {"format past the end", hugeFormat, WavFile::Truncated},
        {"data before format", dataFirst, WavFile::NotWave},
        {"no data", noData, WavFile::Truncated},
    };
    for (const auto& c : cases) {
        pf::Error error;
        EXPECT_FALSE(WavFile::parse(c.bytes, &error)) << c.what;
        EXPECT_EQ(error.domain, WavFile::kErrorDomain) << c.what;
        EXPECT_EQ(error.code, c.code) << c.what;
    }
}

TEST(SystemSoundsTest, SoundsAreMadePlayedAndDisposed) {
    auto& sounds = SystemSounds::instance();
    const auto path = writeFile("beep.wav", wav(1, 1, 8000, 16, pf::Data(1600, 0)));
    auto id = sounds.createSound(path);
    ASSERT_TRUE(id);
    EXPECT_NE(*id, SystemSounds::kVibrate);
    auto other = sounds.createSound(path);
    ASSERT_TRUE(other);
    EXPECT_NE(*id, *other);

    sounds.play(*id);
    ASSERT_EQ(sounds.plays().size(), 1u);
    EXPECT_EQ(sounds.plays()[0].sound, *id);
    EXPECT_EQ(sounds.plays()[0].path, path);
    EXPECT_DOUBLE_EQ(sounds.plays()[0].duration, 0.1);

    EXPECT_TRUE(sounds.dispose(*id));
    EXPECT_FALSE(sounds.dispose(*id));
    sounds.play(*id);  // a disposed number plays nothing
    sounds.play(12345);
    EXPECT_EQ(sounds.plays().size(), 1u);
    EXPECT_EQ(sounds.soundCount(), 1u);

    sounds.play(SystemSounds::kVibrate);
    EXPECT_EQ(sounds.vibrations(), 1);
    EXPECT_EQ(sounds.plays().size(), 1u);
}

TEST(SystemSoundsTest, FoldersMissingFilesAndOtherFilesMakeNoSound) {
    auto& sounds = SystemSounds::instance();
    const std::string folder = testsupport::homePath() + "/sounds.wav";
    ASSERT_TRUE(pf::Files::createDirectories(folder));
    pf::Error error;
    EXPECT_FALSE(sounds.createSound(folder, &error));
    EXPECT_EQ(error.domain, pf::Files::kErrorDomain);
    EXPECT_FALSE(sounds.createSound(testsupport::homePath() + "/missing.wav"));
    EXPECT_FALSE(sounds.createSound(writeFile("note.wav", pf::dataFromString("not a sound"))));
    EXPECT_EQ(sounds.soundCount(), 0u);
}

TEST(SystemSoundsTest, TheBundleKeyTonesLoad) {
    auto& sounds = SystemSounds::instance();
    const std::string path = pf::Bundle::pathForResource("resource/sounds/dial_5.wav");
    ASSERT_NE(path, "");
    auto id = sounds.createSound(path);
    ASSERT_TRUE(id);
    auto wave = sounds.wave(*id);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->sampleRate, 8000);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_NEAR(wave->duration(), 0.15, 0.001);
    EXPECT_FALSE(sounds.wave(*id + 1));
}

}  // namespace
