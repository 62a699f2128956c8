// The call manager under its callers' threads: microphone, speaker and received packets
// driven at once for 10 s with the stream torn down while they run; and a hundred calls set
// up and torn down leaving no memory behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Classes/Kernel/Voip/VoiceEngine/CHOVRMgrV2.h"
#include "tests/Classes/Kernel/Voip/VoiceEngine/CallManagerRig.h"
#include "tests/Classes/Kernel/Voip/VoiceEngine/VoiceChannelRig.h"

// GCC names the sanitizer a build has by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define VOICE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOICE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define VOICE_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VOICE_TEST_TSAN 1
#endif
#endif

#if defined(VOICE_TEST_ASAN) || defined(VOICE_TEST_TSAN)
// The sanitizers' allocators count what is allocated (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#define VOICE_TEST_ALLOCATOR_COUNTS 1
#endif
#if defined(VOICE_TEST_ASAN)
#include <sanitizer/lsan_interface.h>
#endif

using namespace voicetest;

TEST(CallManagerThreads, MicrophoneSpeakerAndPacketsRunTogether) {
    CHOVRMgrV2 mgr;
    FakeSendChannel network, unused;
    setUpCall(mgr, &network, &unused);
    const auto speech = testSpeech();
    std::atomic<bool> stop{false};
    std::atomic<int> frames{0}, pulls{0}, packets{0};

    std::thread microphone([&] {
        for (size_t f = 0; !stop.load(); ++f) {
            const Bytes frame = speechFrame(speech, f);
            mgr.AudioInData(frame.data(), 320);
            ++frames;
        }
    });
    std::thread speaker([&] {
        Bytes out(320);
        while (!stop.load()) {
            mgr.AudioOutData(out.data(), 320);
            ++pulls;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread receiver([&] {
        while (!stop.load()) {
            for (auto& p : network.take()) {
                mgr.OnRecvData(HOVRMGRV2_DATA_AUDIO, p.data(), unsigned(p.size()));
                ++packets;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    std::this_thread::sleep_for(std::chrono::seconds(10));
    EXPECT_EQ(mgr.StopLocalStream(), 0);  // while all three still call in
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stop = true;
    microphone.join();
    speaker.join();
    receiver.join();
    EXPECT_GT(frames.load(), 50);
    EXPECT_GT(pulls.load(), 50);
    EXPECT_GT(packets.load(), 10);
    EXPECT_FALSE(mgr.manager()->sendRunning());
    EXPECT_EQ(mgr.UninitType2(), 0);
}

namespace {

// One call: set up, a second of speech sent and played back, torn down.
void oneCall() {
    CHOVRMgrV2 mgr;
    FakeSendChannel network, unused;
    setUpCall(mgr, &network, &unused);
    const auto speech = testSpeech();
    for (size_t f = 0; f < 50; ++f) {
        const Bytes frame = speechFrame(speech, f);
        mgr.AudioInData(frame.data(), 320);
    }
    for (auto& p : network.take()) mgr.OnRecvData(HOVRMGRV2_DATA_AUDIO, p.data(), unsigned(p.size()));
    Bytes out(320);
    for (int i = 0; i < 20; ++i) mgr.AudioOutData(out.data(), 320);
    mgr.StopLocalStream();
    mgr.UninitType2();
}

}  // namespace

TEST(CallManagerLeaks, AHundredCallsLeaveNothingBehind) {
#ifndef VOICE_TEST_ALLOCATOR_COUNTS
    GTEST_SKIP() << "needs a sanitizer's allocator";
#else
    oneCall();  // the process-wide parts (channel table, trace files) now exist
    const size_t before = __sanitizer_get_current_allocated_bytes();
    for (int i = 0; i < 100; ++i) oneCall();
    const size_t after = __sanitizer_get_current_allocated_bytes();
    // One call holds about a megabyte (playout ring, jitter pool, codec states); even its
    // smallest objects left behind a hundred times would show.
    EXPECT_LE(after, before + 1024) << before << " -> " << after;
#endif
}

#if defined(VOICE_TEST_ASAN)
// The leak checker proper, in a child run of this test binary with leak detection on.
TEST(CallManagerLeaks, TheLeakCheckerFindsNothing) {
    if (std::getenv("BREVIX_VOICE_LEAK_CHILD")) {
        for (int i = 0; i < 100; ++i) oneCall();
        std::_Exit(__lsan_do_recoverable_leak_check() ? 3 : 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("BREVIX_VOICE_LEAK_CHILD", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0", 1);
        const std::string filter = "--gtest_filter=CallManagerLeaks.TheLeakCheckerFindsNothing";
        execl("/proc/self/exe", "voice-leak-child", filter.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
