// A voice data server on 127.0.0.1 for tests, served from the main run loop: it answers an
// accept datagram (AcceptCall or AcceptCallV2) with an AckCall of its fields, sends a ping
// back as it came, and sends every audio datagram back as if the peer had spoken it (the
// sender's id becomes peerUuid). It keeps what reached it, in order.
//
//   auto server = testsupport::FakeVoipDataServer::start();
//   socket->send(engine.packPingWithTimestamp(5), "127.0.0.1", server->port());
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"
#include "Platform/Net/UdpSocket.h"

namespace testsupport {

class FakeVoipDataServer : public pf::Object, public pf::net::UdpSocketDelegate {
public:
    struct Received {
        // Byte 4 of a typed datagram (13, 14, 100); 0 for a voice packet.
        uint8_t kind = 0;
        // A voice packet's command; 0 for typed datagrams and unreadable ones.
        int32_t command = 0;
        pf::Data bytes;
        uint16_t fromPort = 0;
    };

    // Bound to a free port on 127.0.0.1.
    static std::shared_ptr<FakeVoipDataServer> start();
    ~FakeVoipDataServer() override;
    void stop();
    uint16_t port() const { return socket_->localPort(); }

    // What the AckCall carries, and whose audio the echoes are.
    int64_t peerUuid = 77;
    std::string peerNumber = "8613900139000";
    std::string callKey = "call-key";
    uint32_t session = 9;
    int8_t needDoubleSend = 1;
    int16_t maxCombineDataSize = 200;

    std::vector<Received> received;

    void udpSocketDidReceiveData(pf::net::UdpSocket& socket, const pf::Data& data, const std::string& host,
                                 uint16_t port) override;

private:
    pf::Data ackCall() const;

    std::shared_ptr<pf::net::UdpSocket> socket_ = std::make_shared<pf::net::UdpSocket>();
    int32_t seq_ = 500;
};

}  // namespace testsupport
