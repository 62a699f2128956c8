#include "tests/support/StatisticsServer.h"

#include <chrono>
#include <exception>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Platform/Core/Settings.h"

namespace testsupport {

StatisticsServer::StatisticsServer() {
    server_.http().Post("/", [this](const httplib::Request& req, httplib::Response& res) {
        Post p;
        p.plain = decipher(req.body);
        try {
            p.packet->decode(p.plain.data(), p.plain.size());
        } catch (const std::exception&) {
        }
        Script answer;
        {
            std::lock_guard lock(mutex_);
            posts_.push_back(p);
            if (auto it = scripts_.find(p.packet->funcName); it != scripts_.end()) answer = it->second;
        }
        arrived_.notify_all();
        Answer a = answer ? answer(p) : Answer{status.load(), "ok"};
        res.status = a.status;
        res.set_content(a.body, "application/octet-stream");
    });
    server_.start();
    pf::Settings::set("StatisticsServerURL", server_.url("/"));
}

void StatisticsServer::script(const std::string& function, Script answer) {
    std::lock_guard lock(mutex_);
    scripts_[function] = std::move(answer);
}

void StatisticsServer::serve(const std::string& path, const std::string& bytes, int status) {
    server_.http().Get(path, [bytes, status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(bytes, "application/octet-stream");
    });
}

std::vector<StatisticsServer::Post> StatisticsServer::posts() {
    std::lock_guard lock(mutex_);
    return posts_;
}

std::vector<StatisticsServer::Post> StatisticsServer::posts(const std::string& function) {
    std::vector<Post> out;
    for (auto& p : posts())
        if (p.packet->funcName == function) out.push_back(p);
    return out;
}

bool StatisticsServer::waitForPosts(const std::string& function, size_t n, double seconds) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        size_t seen = 0;
        for (const auto& p : posts_) seen += p.packet->funcName == function;
        return seen >= n;
    });
}

std::string StatisticsServer::encipher(const std::string& plain) {
    std::string out;
    int n = 0;
    DoEncrypt(plain, int(plain.size()), out, n);
    return out.substr(0, size_t(n));
}

// Every report's cipher reads back with the body cipher's decryption (the channel report's
// XXTEA with length word makes the same bytes for a non-empty packet).
std::string StatisticsServer::decipher(const std::string& body) {
    std::vector<uint8_t> out(body.size() + 16);
    int n = 0;
    DoDecrypt(reinterpret_cast<const uint8_t*>(body.data()), int(body.size()), out.data(), n);
    return std::string(out.begin(), out.begin() + n);
}

}  // namespace testsupport
