#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Platform/Audio/WavFile.h"
#include "Platform/Core/Clock.h"
#include "tests/Classes/Kernel/Voip/VoiceEngine/TestSpeech.h"
#include "tests/support/ImpairmentRelay.h"
#include "tests/support/TestEnvironment.h"

namespace {

constexpr int kRate = 8000;
constexpr int kFrame = 160;
constexpr double kTurn = 2.5;
constexpr double kSeconds = 10.0;
// Frame energies (RMS): speech at the mouth, and what counts as speech at the ear.
constexpr double kSpeechAtMouth = 300;
constexpr double kSpeechAtEar = 100;

struct Side {
    pid_t pid = -1;
    std::string wav;
    std::string log;
};

std::string programPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "voice_stack").string();
}

Side spawn(uint16_t relayPort, int turn, int64_t startAt, const std::string& name) {
    Side side;
    side.wav = testsupport::homePath() + "/" + name + ".wav";
    side.log = testsupport::homePath() + "/" + name + ".log";
    const std::string speech = std::string(BREVIX_SOURCE_DIR) + "/tests/support/voice/speech-8k.raw";
    const std::string program = programPath();
    std::vector<std::string> args{program, std::to_string(relayPort), speech, std::to_string(turn),
                                  std::to_string(kSeconds), std::to_string(startAt), side.wav};
    side.pid = ::fork();
    if (side.pid == 0) {
        std::FILE* out = std::freopen(side.log.c_str(), "w", stdout);
        (void)out;
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return side;
}

// Waits for the child at most `limit` seconds, then kills it; its exit status, or -1.
int reap(Side& side, double limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(side.pid, &status, WNOHANG) == side.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(side.pid, SIGKILL);
    ::waitpid(side.pid, &status, 0);
    return -1;
}

std::vector<double> frameEnergies(const std::vector<int16_t>& samples) {
    std::vector<double> out;
    for (size_t i = 0; i + kFrame <= samples.size(); i += kFrame) {
        double sum = 0;
        for (size_t k = i; k < i + kFrame; ++k) sum += double(samples[k]) * samples[k];
        out.push_back(std::sqrt(sum / kFrame));
    }
    return out;
}

// What one side said, as its input was planned (the program's plan, rebuilt).
std::vector<double> mouth(int turn) {
    const auto speech = voicetest::testSpeech();
    std::vector<int16_t> input(size_t(kSeconds * kRate), 0);
    size_t spoken = 0;
    for (int t = turn; t * kTurn < kSeconds; t += 2) {
        const auto begin = size_t(t * kTurn * kRate);
        const auto end = std::min(input.size(), size_t(((t + 1) * kTurn - 0.2) * kRate));
        for (size_t i = begin + size_t(0.3 * kRate); i < end; ++i) input[i] = speech[spoken++ % speech.size()];
    }
    return frameEnergies(input);
}

struct Heard {
    int speechFrames = 0;
    int heardFrames = 0;
    std::vector<double> delays;
    std::vector<double> lags;
};

// The lag (frames, within 0.3 s of the marker's) at which the ear's envelope best follows
// the mouth's over frames [from, to): the playout depth changes during a turn (speed control,
// adapted depth), so each block gets its own.
int bestLag(const std::vector<double>& said, const std::vector<double>& ear, int from, int to, int around) {
    int best = around;
    double bestScore = -1;
    for (int lag = std::max(0, around - 15); lag <= around + 15; ++lag) {
        double score = 0;
        for (int f = from; f < to && f + lag < int(ear.size()); ++f)
            score += std::log1p(said[size_t(f)]) * std::log1p(ear[size_t(f + lag)]);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// For each turn of the far end: the delay from its marker tone to the first loud frame at
// the ear; then, after the first 2 s, in blocks of 0.24 s aligned on their own, whether each
// speech frame is heard (within two frames of where the alignment puts it).
Heard listen(int farTurn, const std::vector<double>& ear) {
    const auto said = mouth(farTurn);
    Heard h;
    for (int t = farTurn; t * kTurn < kSeconds; t += 2) {
        const int toneAt = int((t * kTurn + 0.1) * kRate / kFrame);
        int marker = -1;
        for (int f = toneAt; f < int(ear.size()) && f < toneAt + 100 && marker < 0; ++f)
            if (ear[size_t(f)] > kSpeechAtEar) marker = f - toneAt;
        if (marker < 0) continue;
        h.delays.push_back(marker * 0.02);
        const int turnEnd = int((t + 1) * kTurn * kRate / kFrame);
        for (int block = std::max(toneAt + 10, 100); block < turnEnd; block += 12) {
            const int blockEnd = std::min(block + 12, turnEnd);
            const int lag = bestLag(said, ear, block, blockEnd, marker);
            h.lags.push_back(lag * 0.02);
            for (int f = block; f < blockEnd; ++f) {
                const int at = f + lag;
                if (said[size_t(f)] < kSpeechAtMouth || at + 2 >= int(ear.size())) continue;
                ++h.speechFrames;
                if (*std::max_element(ear.begin() + (at - 2), ear.begin() + (at + 3)) > kSpeechAtEar) ++h.heardFrames;
            }
        }
    }
    return h;
}

TEST(CallMediaEndToEndTest, TwoStacksTalkInTurnsThroughALossyJitteryRelay) {
    testsupport::ImpairmentRelay relay(20110313, 0.10, 0.080);
    ASSERT_TRUE(relay.start());
    const int64_t startAt = pf::Clock::wallMillis() + 1500;
    Side a = spawn(relay.portA(), 0, startAt, "a");
    Side b = spawn(relay.portB(), 1, startAt, "b");
    const int resultA = reap(a, kSeconds + 30);
    const int resultB = reap(b, kSeconds + 30);
    relay.stop();
    ASSERT_EQ(resultA, 0);
    ASSERT_EQ(resultB, 0);
    const auto counts = relay.counts();
    std::printf("relay received=%lld dropped=%lld forwarded=%lld\n", (long long)counts.received,
                (long long)counts.dropped, (long long)counts.forwarded);
    EXPECT_GT(counts.dropped, 0);

    for (const Side* side : {&a, &b}) {
        std::ifstream log(side->log);
        std::stringstream text;
        text << log.rdbuf();
        std::printf("%s: %s", side->wav.c_str(), text.str().c_str());
        EXPECT_NE(text.str().find("concealed="), std::string::npos);
    }

    const auto earA = pf::audio::WavFile::read(a.wav);
    const auto earB = pf::audio::WavFile::read(b.wav);
    ASSERT_TRUE(earA && earB);
    // A hears B's turns (odd), B hears A's (even); each ear on its own.
    for (const auto& [heard, name] : {std::pair{listen(1, frameEnergies(earA->samples)), "a"},
                                      std::pair{listen(0, frameEnergies(earB->samples)), "b"}}) {
        SCOPED_TRACE(name);
        ASSERT_GT(heard.speechFrames, 50);
        const double share = double(heard.heardFrames) / heard.speechFrames;
        std::printf("%s hears %d of %d speech frames (%.3f); delays:", name, heard.heardFrames, heard.speechFrames,
                    share);
        for (double d : heard.delays) std::printf(" %.2f s", d);
        std::printf("; block lags:");
        for (double d : heard.lags) std::printf(" %.2f", d);
        std::printf("\n");
        EXPECT_GE(share, 0.95);
        ASSERT_FALSE(heard.delays.empty());
        for (double d : heard.delays) EXPECT_LE(d, 0.6);
        for (double d : heard.lags) EXPECT_LT(d, 1.5);
    }
}

}  // namespace
