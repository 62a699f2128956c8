#include "Platform/Core/Thread.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <pthread.h>
#include <thread>

#include "Platform/Core/Log.h"
#include "Platform/Core/RunLoop.h"

namespace pf {
namespace {

std::atomic<void (*)()> startHook{nullptr};

}  // namespace

void Thread::setStartHook(void (*hook)()) { startHook = hook; }

std::thread Thread::start(std::function<void()> body) {
    return std::thread([body = std::move(body)] {
        if (auto hook = startHook.load()) hook();
        body();
    });
}

void Thread::detach(std::function<void()> body, const std::string& name) {
    start([body = std::move(body), name] {
        if (!name.empty()) pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
        try {
            body();
        } catch (const std::exception& e) {
            log::error("thread {} threw: {}", name, e.what());
        } catch (...) {
            log::error("thread {} threw a non-standard exception", name);
        }
    }).detach();
}

bool Thread::isMainThread() { return RunLoop::main().isLoopThread(); }

void Thread::sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace pf
