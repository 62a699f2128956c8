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
#include "tests/support/ImpairmentRelay.h"
#include "tests/support/SpeechTurns.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace speech = testsupport::speech;

constexpr double kSeconds = 10.0;

struct Side {
    pid_t pid = -1;
    std::string wav;
    std::string log;
};

std::string speechPath() { return std::string(BREVIX_SOURCE_DIR) + "/tests/support/voice/speech-8k.raw"; }

std::string programPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "voice_stack").string();
}

Side spawn(uint16_t relayPort, int turn, int64_t startAt, const std::string& name) {
    Side side;
    side.wav = testsupport::homePath() + "/" + name + ".wav";
    side.log = testsupport::homePath() + "/" + name + ".log";
    const std::string program = programPath();
    std::vector<std::string> args{program, std::to_string(relayPort), speechPath(), std::to_string(turn),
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
    const auto said = speech::readRaw(speechPath());
    for (const auto& [heard, name] : {std::pair{speech::listen(said, 1, kSeconds, earA->samples), "a"},
                                      std::pair{speech::listen(said, 0, kSeconds, earB->samples), "b"}}) {
        SCOPED_TRACE(name);
        ASSERT_GT(heard.speechFrames, 50);
        std::printf("%s %s\n", name, speech::describe(heard).c_str());
        EXPECT_GE(heard.share(), 0.95);
        ASSERT_FALSE(heard.delays.empty());
        // About 0.5 s on a quiet machine; the bound leaves room for a loaded test run, and a
        // turn found a whole speech burst late (about 1 s) still fails.
        for (double d : heard.delays) EXPECT_LE(d, 0.8);
        for (double d : heard.lags) EXPECT_LT(d, 1.5);
    }
}

}  // namespace
