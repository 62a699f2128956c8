// An HTTP server on 127.0.0.1 for tests, on a free port, serving routes the test adds.
//
//   testsupport::HttpTestServer server;
//   server.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
//       res.set_content("hi", "text/plain");
//   });
//   server.start();
//   std::string url = server.url("/hello");
//
// Each request is counted and its headers recorded (see requests()).
#pragma once

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Core/Data.h"

namespace testsupport {

class HttpTestServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
    };

    HttpTestServer();
    ~HttpTestServer();

    httplib::Server& http() { return server_; }
    // Bodies labelled multipart are handed to the routes as they came, unparsed (for peers
    // that send raw bytes under a multipart content type); requests() keeps the label.
    void readMultipartBodiesRaw() { rawMultipart_ = true; }
    // Binds a free port and starts serving (after the routes are added).
    void start();
    void stop();
    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // A picture as the head-image servers send it: four bytes, the second the key, then the
    // picture's bytes XORed with the key.
    static std::string masked(const pf::Data& picture, uint8_t key = 0x5A);

    std::vector<Seen> requests() const;
    size_t requestCount() const;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> rawMultipart_{false};
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

}  // namespace testsupport
