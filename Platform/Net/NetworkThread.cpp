#include "Platform/Net/NetworkThread.h"

#include <asio/error.hpp>
#include <asio/executor_work_guard.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "Platform/Core/Log.h"

namespace pf::net {

namespace {

// How long exit waits for the handler that is running to end.
constexpr std::chrono::seconds kExitWait{2};

struct Runner {
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> guard{context.get_executor()};
    std::mutex mutex;
    std::condition_variable ended;
    bool running = true;
    std::thread thread{[this] {
        for (;;) {
            try {
                context.run();
                break;
            } catch (const std::exception& e) {
                pf::log::error("network thread: {}", e.what());
            }
        }
        const std::lock_guard lock(mutex);
        running = false;
        ended.notify_all();
    }};

    // At exit, before the statics made ahead of the runner go away: handlers read some of them
    // (Asio's error categories), so none may run past this.
    void stopAtExit() {
        context.stop();
        std::unique_lock lock(mutex);
        ended.wait_for(lock, kExitWait, [this] { return !running; });
    }
};

Runner* runner = nullptr;

}  // namespace

asio::io_context& NetworkThread::context() {
    // Never destroyed: a handler that outlives the wait at exit must still find the context.
    static const bool started = [] {
        // Made first, so they are destroyed only after the runner has stopped at exit.
        asio::system_category();
        asio::error::get_misc_category();
        asio::error::get_netdb_category();
        asio::error::get_addrinfo_category();
        runner = new Runner;
        runner->thread.detach();
        std::atexit([] { runner->stopAtExit(); });
        return true;
    }();
    (void)started;
    return runner->context;
}

}  // namespace pf::net
