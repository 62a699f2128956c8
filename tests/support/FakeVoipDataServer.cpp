#include "tests/support/FakeVoipDataServer.h"

#include <stdexcept>

#include "Classes/Kernel/ImProtocol/PlennVoip/AckCall.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/AudioPacket.h"
#include "Classes/Kernel/ImProtocol/PlennVoip/VoipPacket.h"
#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"
#include "Platform/Core/Clock.h"

namespace testsupport {

namespace {

// The bytes behind a 4-byte big-endian length that counts the whole datagram.
pf::Data framed(const pf::Data& body, int kind) {
    const size_t head = kind < 0 ? 4 : 5;
    const auto length = static_cast<uint32_t>(head + body.size());
    pf::Data out{uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
    if (kind >= 0) out.push_back(static_cast<uint8_t>(kind));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace

std::shared_ptr<FakeVoipDataServer> FakeVoipDataServer::start() {
    auto server = std::make_shared<FakeVoipDataServer>();
    server->socket_->setDelegate(server);
    pf::Error error;
    if (!server->socket_->bind(0, "127.0.0.1", &error)) throw std::runtime_error("fake data server: no port");
    return server;
}

FakeVoipDataServer::~FakeVoipDataServer() { stop(); }

void FakeVoipDataServer::stop() { socket_->close(); }

pf::Data FakeVoipDataServer::ackCall() const {
    PLENNVoip::AckCall ack;
    ack.fromUuid = peerUuid;
    ack.callKey = callKey;
    ack.session = session;
    ack.needDoubleSend = needDoubleSend;
    ack.maxCombineDataSize = maxCombineDataSize;
    PLENNVoip::VoipPacket packet;
    packet.time = pf::Clock::wallMillis();
    packet.self.uuid = peerUuid;
    packet.self.type = 1;
    packet.self.tel = peerNumber;
    packet.seq = seq_;
    packet.subCmd = 5;
    ZrBareCodec::encode(ack, packet.payload);
    pf::Data body;
    packet.encode(body);
    return framed(body, -1);
}

void FakeVoipDataServer::udpSocketDidReceiveData(pf::net::UdpSocket& socket, const pf::Data& data,
                                                 const std::string& host, uint16_t port) {
    Received got{0, 0, data, port};
    if (data.size() < 5) return received.push_back(std::move(got));
    const uint8_t kind = data[4];
    if (kind == 13 || kind == 14) {
        got.kind = kind;
        PLENNVoip::AudioPacket audio;
        if (ZrBodyDecoder::read(data.data() + 5, data.size() - 5, audio) == ZrDecodeStatus::Ok) {
            audio.toUuid = audio.fromUuid;
            audio.fromUuid = peerUuid;
            pf::Data body;
            audio.encode(body);
            socket.send(framed(body, kind), host, port);
        }
    } else if (kind == 100) {
        got.kind = kind;
        socket.send(data, host, port);
    } else {
        PLENNVoip::VoipPacket packet;
        if (ZrBodyDecoder::read(data.data() + 4, data.size() - 4, packet) == ZrDecodeStatus::Ok) {
            got.command = packet.subCmd;
            if (packet.subCmd == 4 || packet.subCmd == 11) {
                ++seq_;
                socket.send(ackCall(), host, port);
            }
        }
    }
    received.push_back(std::move(got));
}

}  // namespace testsupport
