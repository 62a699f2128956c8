// Detached threads: pf::Thread::detach([=] { ... }). The body's exceptions are caught and
// logged; results go back to the main thread with RunLoop::main().post(...). start() makes a
// joinable one for an owner that waits for its end. A start hook, once set, runs first on
// every thread started after (the crash handler gives each thread its own signal stack there).
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace pf {

class Thread {
public:
    static void detach(std::function<void()> body, const std::string& name = {});
    static std::thread start(std::function<void()> body);
    static void setStartHook(void (*hook)());
    static bool isMainThread();
    static void sleepFor(double seconds);
};

}  // namespace pf
