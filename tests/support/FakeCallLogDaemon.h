#pragma once
// A call-log service for tests, on 127.0.0.1 and a port the system picks. It holds a scripted
// system history, answers the client's fixed-size requests by the framing rule of
// MiddlewareClass.h (a 5,616-byte page for types 0 and 4, a 20-byte record for every other
// type, the version for 100), applies deletes to its history and records every request. It
// runs on a thread of its own; a test waits with waitForRequests, which turns the main loop.
//
//   testsupport::FakeCallLogDaemon daemon;
//   ASSERT_TRUE(daemon.start());
//   pf::Settings::set("CallLogDaemonFirstPort", daemon.port());
//   pf::Settings::set("CallLogDaemonLastPort", daemon.port());
//   daemon.setHistory(testsupport::FakeCallLogDaemon::numbered(250));
//
// Shaping the replies: splitReplies (every reply in chunks of that size, a few ms apart),
// mergeReplies (replies held until that many are ready, then written at once), delayReplies,
// sendRaw (any bytes). stop() closes the port, so connects are refused.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Data.h"

namespace testsupport {

class FakeCallLogDaemon {
public:
    struct Call {
        std::string number;  // at most 40 bytes are sent
        uint64_t callTime = 0;
        int32_t duration = 0;
        int32_t flag = 5;
    };
    // One request as received.
    struct Request {
        size_t size = 0;  // 20, 60 or 72
        int32_t magic = 0;
        uint64_t time = 0;
        int32_t type = 0;
        int32_t argument = 0;  // 20-byte requests
        std::string text;      // 60- and 72-byte requests
        uint64_t down = 0, up = 0;
        pf::Data bytes;
    };

    FakeCallLogDaemon();
    ~FakeCallLogDaemon();
    FakeCallLogDaemon(const FakeCallLogDaemon&) = delete;
    FakeCallLogDaemon& operator=(const FakeCallLogDaemon&) = delete;

    // 0: a port the system picks.
    bool start(uint16_t port = 0);
    void stop();
    uint16_t port() const;

    void setHistory(std::vector<Call> calls);
    std::vector<Call> history() const;
    void setVersion(int32_t version);
    // n outgoing calls to distinct numbers "1380000xxxx", newest first, a minute apart.
    static std::vector<Call> numbered(int n, uint64_t newest = 1700000000);

    void splitReplies(size_t chunk);
    void mergeReplies(int count);
    void delayReplies(int milliseconds);
    void sendRaw(pf::Data bytes);

    std::vector<Request> requests() const;
    int connections() const;
    // Turns the main loop until n requests came in all, or the limit in real seconds passed.
    bool waitForRequests(size_t n, double limit = 5.0) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
