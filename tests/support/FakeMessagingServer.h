#pragma once
// A messaging server for tests, on 127.0.0.1 and a port the system picks. It speaks the link's
// framing (-1 older protocol, -2 newer protocol, -3 the picture channel, whose frames are
// newer-protocol frames: a second server on the port of "PlennPictureServerPort" plays that
// channel, answering "DAT_CSGetPic" with frames of flag -3), deciphers what it receives under the keys of
// its FakePackEnvironment (the fixture's account), records every frame and answers by
// command name. It runs on a thread of its own; the client under test runs on the main loop,
// so a test waits with the wait* helpers, which turn the main loop meanwhile.
//
//   testsupport::FakeMessagingServer server;
//   ASSERT_TRUE(server.start());
//   pf::Settings::set("PlennServerHostFixed", "127.0.0.1");
//   pf::Settings::set("PlennServerPort", server.port());
//   server.answer("CMD_CSLogin", FakeMessagingServer::reply("CMD_SCLoginRet", loginRet));
//   ... client connects and logs in ...
//   ASSERT_TRUE(server.waitForReceived("CMD_CSLogin"));
//   server.push(FakeMessagingServer::reply("CMD_SCPushMsg", pushed));
//
// Shaping the frames it sends: splitNext (the next frame in chunks of the given sizes, 10 ms
// apart), holdNext / release, dropNext; and the link itself: setReading(false) (stop reading),
// sendRaw (any bytes, garbage included), closeConnection, refuseConnections, restart (same
// port; every connection drops, records and scripts stay). Connections are numbered from 1
// in the order they were accepted, across restarts. A responder (answerWith) runs on the
// server's thread: it may call push and sendRaw (to relay to another connection, say), not
// the calls that wait for that thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/KirazStructBase.h"
#include "Platform/Core/Data.h"
#include "tests/support/FakePackEnvironment.h"

namespace testsupport {

class FakeMessagingServer {
public:
    // One frame the server received.
    struct Received {
        int connection = 0;
        int32_t flag = 0;
        // "CMD_CSLogin", "CMD_ReqHello"; "" when the payload did not decode.
        std::string command;
        int32_t cmd = 0;
        int32_t seq = 0;
        int32_t encryptType = 0;
        int64_t uin = 0;
        pf::Data head;  // deciphered (newer protocol)
        pf::Data body;  // deciphered
        pf::Data payload;  // as it came
        bool decoded = false;
    };

    // One frame to send.
    struct Frame {
        int32_t flag = -2;
        // The command's name, of the newer ("CMD_SCLoginRet") or older ("CMD_RespHello") protocol.
        std::string command;
        pf::Data body;  // plain; enciphered under encryptType when sent
        int32_t resultCode = 0;
        std::string resultText;
        // -1: the request's type when answering, else 0.
        int32_t encryptType = -1;
        // Answers carry the request's sequence number; pushes this one.
        int32_t seq = 0;
    };

    using Responder = std::function<std::vector<Frame>(const Received&)>;

    FakeMessagingServer();
    ~FakeMessagingServer();
    FakeMessagingServer(const FakeMessagingServer&) = delete;
    FakeMessagingServer& operator=(const FakeMessagingServer&) = delete;

    bool start(uint16_t port = 0);
    // Starts and points the client's messaging host settings at this server.
    bool startAsMessagingHost();
    // Answers the configuration and login requests with empty successes.
    void acceptLogin();
    void stop();
    // Stops and listens again on the same port.
    bool restart();
    uint16_t port() const { return port_; }
    // The account whose keys the server deciphers and enciphers with; set before start.
    FakePackEnvironment& environment() { return env_; }
    const FakePackEnvironment& environment() const { return env_; }

    // A newer-protocol frame whose body is the structure's bare fields.
    static Frame reply(const std::string& command, const marsk::KirazStructBase& body);
    // An older-protocol frame whose body is the record's fields.
    static Frame oldReply(const std::string& command, const marsk::KirazStructBase& body);
    // The bytes of a whole frame as the server would send it.
    pf::Data frameBytes(const Frame& frame) const;

    // Every request of that name is answered with the frame (replacing an earlier script).
    void answer(const std::string& requestCommand, Frame frame);
    // Every request of that name is answered with what the responder gives (on the server's thread).
    void answerWith(const std::string& requestCommand, Responder responder);
    // To the newest open connection, or to the given one.
    void push(const Frame& frame, int connection = 0);
    // Whether a frame was written whole to its connection (false when the connection closed
    // first, or there was none); told on the server's thread. A frame the shaping drops or
    // holds counts as written.
    using Written = std::function<void(bool written)>;
    void push(const Frame& frame, int connection, Written written);
    void sendRaw(const pf::Data& bytes, int connection = 0);

    void splitNext(std::vector<size_t> chunkSizes);
    void holdNext();
    // Sends the frames held so far.
    void release();
    void dropNext();
    void setReading(bool on);
    void closeConnection(int connection = 0);
    void refuseConnections(bool refuse);

    // From a responder only (the server's thread): whether the connection is still open, and
    // restart() at once (frames after the current one on its connection are not read).
    bool isOpenOnServerThread(int connection) const;
    bool restartOnServerThread();

    std::vector<Received> received() const;
    std::vector<Received> received(const std::string& command) const;
    int connectionsAccepted() const;
    int openConnections() const;
    // The newest open connection's number, 0 when none is open.
    int newestConnection() const;

    // Turn the main loop until the condition holds, for at most `seconds` of real time.
    static bool waitUntil(const std::function<bool()>& condition, double seconds = 5.0);
    bool waitForReceived(const std::string& command, size_t count = 1, double seconds = 5.0) const;
    bool waitForConnections(int accepted, double seconds = 5.0) const;

private:
    struct State;
    std::shared_ptr<State> state_;
    FakePackEnvironment env_;
    uint16_t port_ = 0;
};

}  // namespace testsupport
