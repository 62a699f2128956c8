// Arming against fatal signals: one 64 KiB alternate signal stack, made on the first call
// and reused after, and a handler for the six fatal signals that runs on it with those six
// blocked, so a fault inside the handler ends the process by its default action. Once armed,
// every thread pf::Thread starts gets a 64 KiB stack of its own, so a stack overflow there
// is still caught; it goes with the thread.
#pragma once

#include <csignal>
#include <cstddef>

namespace pf::crash {

class SignalCapture {
public:
    using Handler = void (*)(int, siginfo_t*, void*);
    static constexpr size_t kAlternateStackSize = 64 * 1024;
    static constexpr int kSignals[6] = {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP};

    // Installs the alternate stack for the calling thread; the memory is made once.
    static bool installAlternateStack();
    static const void* alternateStack();
    // Gives the calling thread an alternate stack of its own until it ends.
    static bool installThreadAlternateStack();
    // Installs handler for the six signals; returns how many installations succeeded.
    static int installHandlers(Handler handler) noexcept;
    // Gives the six their default disposition again; returns how many succeeded.
    static int restoreDefaults() noexcept;
};

}  // namespace pf::crash
