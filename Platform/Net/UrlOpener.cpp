#include "Platform/Net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>

#include "Platform/Core/Log.h"
#include "Platform/Core/Thread.h"

extern char** environ;

namespace pf::net {

namespace {

std::mutex gMutex;
UrlOpener::Handler gHandler;

bool spawnBrowser(const std::string& url) {
    pid_t pid = 0;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        pf::log::warn("no system browser to open a page");
        return false;
    }
    // Reap the helper so it leaves no zombie behind.
    pf::Thread::detach([pid] { waitpid(pid, nullptr, 0); });
    return true;
}

}  // namespace

bool UrlOpener::open(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        handler = gHandler;
    }
    return handler ? handler(url) : spawnBrowser(url);
}

void UrlOpener::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(gMutex);
    gHandler = std::move(handler);
}

}  // namespace pf::net
