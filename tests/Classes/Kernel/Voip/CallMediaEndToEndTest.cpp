#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Platform/Audio/WavFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ImpairmentRelay.h"
#include "tests/support/SpeechTurns.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace speech = testsupport::speech;

constexpr double kSeconds = 10.0;
// Real-time bounds for a child on a loaded machine: loading the program, then the call.
constexpr double kLoading = 120.0;
constexpr double kCall = kSeconds + 120.0;

struct Side {
    std::unique_ptr<testsupport::ChildProcess> process;
    std::string wav;
    std::string stats;
    double start = 0;  // its audio's start, Clock::monotonic()
};

std::string speechPath() { return std::string(BREVIX_SOURCE_DIR) + "/tests/support/voice/speech-8k.raw"; }

Side spawn(uint16_t relayPort, int turn, const std::string& name) {
    Side side;
    side.wav = testsupport::homePath() + "/" + name + ".wav";
    side.process = std::make_unique<testsupport::ChildProcess>(
        testsupport::ChildProcess::besideTestBinary("voice_stack"),
        std::vector<std::string>{std::to_string(relayPort), speechPath(), std::to_string(turn),
                                 std::to_string(kSeconds), side.wav});
    return side;
}

// The exit code of the side's call; its stats line and audio start are kept.
int finish(Side& side) {
    const int at = side.process->waitForLine([](const std::string& l) { return l.starts_with("stats "); }, kCall);
    if (at >= 0) side.stats = side.process->lines()[size_t(at)];
    if (const auto start = side.stats.find(" start="); start != std::string::npos)
        side.start = std::stod(side.stats.substr(start + 7));
    return side.process->finish(kLoading);
}

TEST(CallMediaEndToEndTest, TwoStacksTalkInTurnsThroughALossyJitteryRelay) {
    testsupport::ImpairmentRelay relay(20110313, 0.10, 0.080);
    ASSERT_TRUE(relay.start());
    Side a = spawn(relay.portA(), 0, "a");
    Side b = spawn(relay.portB(), 1, "b");
    for (Side* side : {&a, &b})
        ASSERT_GE(side->process->waitForLine([](const std::string& l) { return l == "ready"; }, kLoading), 0);
    a.process->send("go");
    b.process->send("go");
    const int resultA = finish(a);
    const int resultB = finish(b);
    relay.stop();
    ASSERT_EQ(resultA, 0);
    ASSERT_EQ(resultB, 0);
    const auto counts = relay.counts();
    std::printf("relay received=%lld dropped=%lld forwarded=%lld\n", (long long)counts.received,
                (long long)counts.dropped, (long long)counts.forwarded);
    EXPECT_GT(counts.dropped, 0);

    for (const Side* side : {&a, &b}) {
        std::printf("%s: %s\n", side->wav.c_str(), side->stats.c_str());
        EXPECT_NE(side->stats.find("concealed="), std::string::npos);
        EXPECT_GT(side->start, 0);
    }
    std::printf("b started %.3f s after a\n", b.start - a.start);

    const auto earA = pf::audio::WavFile::read(a.wav);
    const auto earB = pf::audio::WavFile::read(b.wav);
    ASSERT_TRUE(earA && earB);
    // A hears B's turns (odd), B hears A's (even); each ear on its own.
    const auto said = speech::readRaw(speechPath());
    for (const auto& [heard, name] :
         {std::pair{speech::listen(said, 1, kSeconds, earA->samples, b.start - a.start), "a"},
          std::pair{speech::listen(said, 0, kSeconds, earB->samples, a.start - b.start), "b"}}) {
        SCOPED_TRACE(name);
        ASSERT_GT(heard.speechFrames, 50);
        std::printf("%s %s\n", name, speech::describe(heard).c_str());
        EXPECT_GE(heard.share(), 0.95);
        ASSERT_FALSE(heard.delays.empty());
        // About 0.5 s, on a quiet machine and a loaded one alike: it is counted from the far
        // side's own audio start, so a child that loaded slowly adds nothing. The bound leaves
        // room for scheduling, and a turn found a whole speech burst late (about 1 s) still fails.
        for (double d : heard.delays) EXPECT_LE(d, 0.8);
        for (double d : heard.lags) EXPECT_LT(d, 1.5);
    }
}

}  // namespace
