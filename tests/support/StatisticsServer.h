// The sync and update server on 127.0.0.1 for tests (statistics reports, banners, ...): it
// deciphers each posted body, decodes the packet and keeps it, and answers by function.
// It points "StatisticsServerURL" at itself.
//
//   testsupport::StatisticsServer server;
//   server.script("getUpdatesV2", [](const StatisticsServer::Post&) {
//       return StatisticsServer::replyPacket("getUpdatesV2", "cmdinfo", info);   // enciphered
//   });
//   server.serve("/a.png", pngBytes);                          // a plain GET file
//
// A function without a script is answered "ok" with `status`. A script runs on the server's
// thread, so it may wait (bounded) for a later post to arrive.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/UniPacket.h"
#include "tests/support/HttpTestServer.h"

namespace testsupport {

class StatisticsServer {
public:
    struct Post {
        std::string plain;  // the framed packet
        std::shared_ptr<drolv::UniPacket> packet = std::make_shared<drolv::UniPacket>();
    };
    struct Answer {
        int status = 200;
        std::string body;  // sent as it is
    };
    using Script = std::function<Answer(const Post&)>;

    StatisticsServer();
    // Stops serving before the posts and scripts a running handler uses go away.
    ~StatisticsServer() { server_.stop(); }

    // Answers the posts of one function.
    void script(const std::string& function, Script answer);
    // Serves the bytes at the path to GET requests.
    void serve(const std::string& path, const std::string& bytes, int status = 200);
    std::string url(const std::string& path) const { return server_.url(path); }
    HttpTestServer& http() { return server_; }

    std::vector<Post> posts();
    // The posts whose function is `function`.
    std::vector<Post> posts(const std::string& function);
    size_t count() { return posts().size(); }
    // Waits up to `seconds` (on the server's thread) until `n` posts of the function arrived.
    bool waitForPosts(const std::string& function, size_t n, double seconds);

    // A reply packet with one attribute, framed and enciphered as the server sends it.
    template <class T>
    static Answer replyPacket(const std::string& function, const std::string& attribute, const T& value) {
        drolv::UniPacket packet;
        packet.requestId = 3;
        packet.servantName = "info";
        packet.funcName = function;
        packet.put(attribute, value);
        std::string framed;
        packet.encode(framed);
        return {200, encipher(framed)};
    }
    static std::string encipher(const std::string& plain);
    static std::string decipher(const std::string& body);

    std::atomic<int> status{200};

private:
    HttpTestServer server_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Post> posts_;
    std::map<std::string, Script> scripts_;
};

}  // namespace testsupport
