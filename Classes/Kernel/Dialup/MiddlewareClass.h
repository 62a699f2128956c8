#pragma once
// The client of the jailbreak edition's call-log service, which reads and deletes the phone's
// own call history. It speaks fixed-size little-endian records over TCP to 127.0.0.1 only (the
// format has no room for authentication, so every field read is bounded) and hands pages of
// the history, grouped by number, to its receiver. Everything runs on the main thread.
//
// Connecting: the ports are the settings "CallLogDaemonFirstPort" to "CallLogDaemonLastPort";
// the port stored under "ConneconnectPort" is tried first (0 or one outside the range: the
// first port), and a refused connection moves on to the next one. The port that accepted is
// stored. Requests made while the connection is under way wait (at most kMaxQueued) and are
// sent once it is up; when no port accepts they are dropped.
//
// Reply framing, which the service follows:
//   - every request is answered by exactly one reply, in request order: a page
//     (MiddlewareCallRecordBlock, 5,616 bytes) for types 0 and 4, a 20-byte
//     MiddlewareCommonRecord (answered type at offset 12, result or version at 16) for every
//     other type;
//   - the only reply sent unasked is the 60-byte MiddlewareTextRecord with the phone's own
//     number, and only while no reply is owed;
//   - the stream is gathered and cut by those sizes, whatever TCP did to it; 20- and 60-byte
//     records begin with the magic 99;
//   - a page whose count lies outside 0..100 (or whose total or sequence number is negative)
//     is dropped, its 5,616 bytes consumed;
//   - bytes that fit no expectation (a wrong magic, more bytes than are owed) put the stream
//     out of step: the client closes the connection and forgets what was owed; the next
//     request connects again.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Dialup/MiddlewareCallRecordBlock.h"
#include "Classes/Kernel/Dialup/MiddlewareClassDelegate.h"
#include "Classes/Kernel/Dialup/MiddlewareReplyReader.h"
#include "Platform/Core/Object.h"
#include "Platform/Net/TcpSocket.h"

class MiddlewareClass : public pf::Object, public pf::net::TcpSocketDelegate {
public:
    // Request types.
    static constexpr int32_t kFirstPage = 0;
    static constexpr int32_t kDeleteNumber = 2;
    static constexpr int32_t kDeleteAll = 3;
    static constexpr int32_t kNextPage = 4;
    static constexpr int32_t kDeleteFaceTimeNumber = 5;
    static constexpr int32_t kDeleteRange = 7;
    static constexpr int32_t kDeleteFaceTimeRange = 8;
    static constexpr int32_t kVersionQuery = 100;

    static constexpr const char* kPortKey = "ConneconnectPort";
    static constexpr const char* kNoNumber = "未显示号码";
    static constexpr const char* kHost = "127.0.0.1";
    static constexpr double kWriteTimeout = 25;
    static constexpr size_t kMaxQueued = 32;

    MiddlewareClass() = default;
    // A socket of the test's; made on first connect otherwise.
    explicit MiddlewareClass(std::shared_ptr<pf::net::TcpSocket> socket) : asyncSocket_(std::move(socket)) {}
    ~MiddlewareClass() override;

    std::shared_ptr<MiddlewareClassDelegate> middleClassDelegate() const { return delegate_.lock(); }
    void set_middleClassDelegate(std::weak_ptr<MiddlewareClassDelegate> delegate) { delegate_ = std::move(delegate); }

    // True when the socket is connected or an attempt is under way.
    bool startToSocket();
    // Types 0, 4 (argument: the decimal count of records received), 2 and 5 (argument: the
    // number), 3, 6, 9 and 100; any other type is not sent.
    void sendRequestToDaemonServerRequestType(const std::optional<std::string>& argument, int32_t requestType);
    // Types 7 and 8: the number's calls between the two call times.
    void sendDeleteRequestWithCallTimeRequestTypeDownCallDateUpCallDate(const std::string& number, int32_t requestType,
                                                                       int64_t downCallDate, int64_t upCallDate);
    // Turns a page into records grouped by number and hands them to the receiver.
    void getAllRecord(const MiddlewareCallRecordBlock& block);

    // The records of a page, grouped; the pure part of getAllRecord.
    static CallRecordGroups groupRecords(const MiddlewareCallRecordBlock& block);

    bool isConnected() const { return connected_; }
    size_t queuedRequests() const { return queued_.size(); }

    void socketDidConnect(pf::net::TcpSocket& socket, const std::string& host, uint16_t port) override;
    void socketDidDisconnect(pf::net::TcpSocket& socket, const pf::Error* error) override;
    void socketDidReadData(pf::net::TcpSocket& socket, const pf::Data& data, long tag) override;
    void socketDidWriteData(pf::net::TcpSocket& socket, long tag) override;

private:
    struct Request {
        pf::Data bytes;
        bool page;  // answered by a page, else by a short reply
    };
    void send(Request request);
    void write(const Request& request);
    bool tryNextPort();
    void dispatch(MiddlewareReplyReader::Reply& reply);
    static uint64_t now();

    std::weak_ptr<MiddlewareClassDelegate> delegate_;
    std::shared_ptr<pf::net::TcpSocket> asyncSocket_;
    MiddlewareReplyReader reader_;
    std::deque<Request> queued_;
    std::deque<uint16_t> portsLeft_;
    bool connecting_ = false;
    bool connected_ = false;
    uint16_t connectingPort_ = 0;
};
