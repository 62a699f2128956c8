#include "tests/support/HttpTestServer.h"

#include <chrono>
#include <stdexcept>

namespace testsupport {

HttpTestServer::HttpTestServer() {
    // One request per connection, so stopping never waits for an idle keep-alive client.
    server_.set_keep_alive_max_count(1);
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.path, req.headers, req.body});
        if (rawMultipart_ && req.is_multipart_form_data()) {
            // The server object owns the request; only the label that would make it parse goes.
            auto& mutableRequest = const_cast<httplib::Request&>(req);
            mutableRequest.headers.erase("Content-Type");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

HttpTestServer::~HttpTestServer() { stop(); }

void HttpTestServer::start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test HTTP server could not bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpTestServer::stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string HttpTestServer::masked(const pf::Data& picture, uint8_t key) {
    std::string body{'\0', char(key), '\0', '\0'};
    for (uint8_t b : picture) body.push_back(char(b ^ key));
    return body;
}

std::vector<HttpTestServer::Seen> HttpTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

size_t HttpTestServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return seen_.size();
}

}  // namespace testsupport
