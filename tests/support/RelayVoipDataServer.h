#pragma once
// The voice data server of the relay's calls, on 127.0.0.1 with its own thread: an accept
// datagram (AcceptCall or AcceptCallV2) is answered with an AckCall naming the other party
// once both parties of the current call have accepted it; audio and pings go on to the other
// account's last address. Waits in steps of 0.1 s, so stop() returns quickly.
//
//   testsupport::RelayVoipDataServer data;
//   data.start();
//   data.newCall("call-key", {std::stoll(a.uin), a.tel}, {std::stoll(b.uin), b.tel});   // on each request
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "Platform/Core/Data.h"

struct sockaddr_in;

namespace testsupport {

class RelayVoipDataServer {
public:
    struct Party {
        int64_t uuid = 0;
        std::string tel;
    };

    RelayVoipDataServer() = default;
    RelayVoipDataServer(const RelayVoipDataServer&) = delete;
    RelayVoipDataServer& operator=(const RelayVoipDataServer&) = delete;
    ~RelayVoipDataServer();

    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const { return port_.load(); }
    // The call between the two parties from now on; the accepts of the call before are forgotten.
    void newCall(const std::string& callKey, const Party& first, const Party& second);

private:
    struct Address {
        uint32_t ip = 0;
        uint16_t port = 0;
    };
    void serve();
    void handle(const pf::Data& datagram, const Address& from);
    void sendTo(const pf::Data& datagram, const Address& to) const;
    pf::Data ackCall(int side) const;
    int sideOf(const Address& from) const;

    Party parties_[2];
    Address last_[2];
    bool accepted_[2] = {false, false};
    std::string callKey_;
    uint32_t session_ = 0;
    int32_t seq_ = 500;
    std::mutex mutex_;
    int socket_ = -1;
    // Read by the messaging relay's thread while a restart may set it.
    std::atomic<uint16_t> port_{0};
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace testsupport
