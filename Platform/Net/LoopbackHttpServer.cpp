#include "Platform/Net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "Platform/Core/Log.h"
#include "Platform/Core/Thread.h"

namespace pf::net {

namespace {

constexpr int kBacklog = 64;
constexpr size_t kMaxRequestHead = 8192;
constexpr int kReadTimeoutMs = 2000;
constexpr int kWriteTimeoutSeconds = 5;

double monotonicNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string randomToken() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Without the kernel's generator no unguessable token can be made: offer nothing.
            return {};
        }
        got += size_t(n);
    }
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

bool sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += size_t(n);
    }
    return true;
}

std::string response(const char* status, const std::string& contentType, const std::string& body, bool withBody) {
    std::string r = std::string("HTTP/1.1 ") + status + "\r\n";
    if (!contentType.empty()) r += "Content-Type:" + contentType + "\r\n";
    r += "Content-Length:" + std::to_string(body.size()) + "\r\n";
    r += "Cache-Control:no-store\r\nConnection:close\r\n\r\n";
    if (withBody) r += body;
    return r;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() = default;

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

bool LoopbackHttpServer::start(double idleTimeoutSeconds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idleTimeout_ = idleTimeoutSeconds;
        deadline_ = monotonicNow() + idleTimeoutSeconds;
    }
    if (running_) return true;
    if (thread_.joinable()) thread_.join();  // a server that stopped by itself
    closeSockets();

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        pf::log::warn("loopback server: socket failed: {}", std::strerror(errno));
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(listener_, kBacklog) != 0 || ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pf::log::warn("loopback server: cannot listen: {}", std::strerror(errno));
        closeSockets();
        return false;
    }
    port_ = ntohs(address.sin_port);
    running_ = true;
    thread_ = pf::Thread::start([this] { serve(); });
    return true;
}

void LoopbackHttpServer::stop() {
    if (running_.exchange(false) && wake_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    closeSockets();
    port_ = 0;
}

std::string LoopbackHttpServer::offer(const std::string& contentType, const std::string& body) {
    const std::string token = randomToken();
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = token.empty() ? std::string() : "/" + token;
    contentType_ = contentType;
    body_ = body;
    deadline_ = monotonicNow() + idleTimeout_;
    return path_;
}

void LoopbackHttpServer::closeSockets() {
    for (int* fd : {&listener_, &wake_[0], &wake_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool LoopbackHttpServer::waitReadable(int fd, int milliseconds) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, milliseconds);
        if (n < 0 && errno == EINTR) continue;
        return n > 0 && running_ && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
    }
}

void LoopbackHttpServer::serve() {
    while (running_) {
        double deadline;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            deadline = deadline_;
        }
        const double left = deadline - monotonicNow();
        if (left <= 0) break;
        if (!waitReadable(listener_, int(left * 1000) + 1)) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
            pf::log::warn("loopback server: accept failed: {}", std::strerror(errno));
            break;
        }
        const bool served = answer(connection);
        ::close(connection);
        if (served) break;
    }
    // Refuse connections from now on rather than leave them waiting in the backlog.
    ::close(listener_);
    listener_ = -1;
    port_ = 0;
    running_ = false;
}

bool LoopbackHttpServer::readRequest(int connection, std::string& head) {
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxRequestHead || !waitReadable(connection, kReadTimeoutMs)) return false;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        head.append(buffer, size_t(n));
    }
    return true;
}

bool LoopbackHttpServer::answer(int connection) {
    timeval timeout{kWriteTimeoutSeconds, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::string head;
    if (!readRequest(connection, head)) {
        sendAll(connection, response("400 Bad Request", {}, {}, false));
        return false;
    }
    // Request line: method, target, version.
    const size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const size_t s1 = line.find(' ');
    const size_t s2 = s1 == std::string::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 == std::string::npos) {
        sendAll(connection, response("400 Bad Request", {}, {}, false));
        return false;
    }
    const std::string method = line.substr(0, s1);
    const std::string target = line.substr(s1 + 1, s2 - s1 - 1);

    std::string page, contentType;
    bool offered = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if ((method == "GET" || method == "HEAD") && !path_.empty() && target == path_) {
            offered = true;
            page = body_;
            contentType = contentType_;
        }
    }
    if (!offered) {
        sendAll(connection, response("404 Not Found", {}, {}, false));
        return false;
    }
    const bool isGet = method == "GET";
    if (!sendAll(connection, response("200 OK", contentType, page, isGet)) || !isGet) return false;
    {
        // A page that did not get through stays on offer for the browser's retry.
        std::lock_guard<std::mutex> lock(mutex_);
        if (path_ == target) path_.clear();
    }
    ++served_;
    return true;
}

}  // namespace pf::net
