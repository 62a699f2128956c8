#include "Platform/Crash/SignalCapture.h"

#include <sys/mman.h>

#include "Platform/Core/Thread.h"

namespace pf::crash {
namespace {

void* stackMemory = nullptr;

// A thread's own stack; at its end the stack it had before (a sanitizer's, or none) is
// given back, then the memory goes.
struct ThreadStack {
    void* memory = nullptr;
    stack_t previous{};
    ~ThreadStack() {
        if (!memory) return;
        ::sigaltstack(&previous, nullptr);
        ::munmap(memory, SignalCapture::kAlternateStackSize);
    }
};

thread_local ThreadStack threadStack;

}  // namespace

bool SignalCapture::installAlternateStack() {
    if (!stackMemory) {
        void* m = ::mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) return false;
        stackMemory = m;
    }
    stack_t ss{};
    ss.ss_sp = stackMemory;
    ss.ss_size = kAlternateStackSize;
    ss.ss_flags = 0;
    if (::sigaltstack(&ss, nullptr) != 0) return false;
    pf::Thread::setStartHook([] { installThreadAlternateStack(); });
    return true;
}

bool SignalCapture::installThreadAlternateStack() {
    if (threadStack.memory) return true;
    void* m = ::mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return false;
    stack_t ss{};
    ss.ss_sp = m;
    ss.ss_size = kAlternateStackSize;
    if (::sigaltstack(&ss, &threadStack.previous) != 0) {
        ::munmap(m, kAlternateStackSize);
        return false;
    }
    threadStack.memory = m;
    return true;
}

const void* SignalCapture::alternateStack() { return stackMemory; }

int SignalCapture::installHandlers(Handler handler) noexcept {
    struct sigaction sa{};
    sa.sa_sigaction = handler;
    sa.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals) sigaddset(&sa.sa_mask, sig);
    int done = 0;
    for (int sig : kSignals) done += ::sigaction(sig, &sa, nullptr) == 0;
    return done;
}

int SignalCapture::restoreDefaults() noexcept {
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    int done = 0;
    for (int sig : kSignals) done += ::sigaction(sig, &sa, nullptr) == 0;
    return done;
}

}  // namespace pf::crash
