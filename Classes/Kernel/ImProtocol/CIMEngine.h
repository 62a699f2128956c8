#pragma once
// The one TCP connection to the messaging servers. It picks the server by the kind of network
// (CIMIPProxy), announces its state (16 connecting, 32 connected, 64 disconnected) with
// "kNetStateChangedNotification", reconnects after failures with a growing delay, queues
// outgoing frames by priority (BuffSender) and cuts the incoming stream into frames that it
// hands, one main-loop turn each and in stream order, to its delegate.
//
// Rules callers rely on:
// - Frames handed over while not connected are dropped without a word; while disconnected
//   with the messaging switch (bit 8) on, such a frame starts a connect.
// - A frame longer than the setting PlennMaxFrameLength drops the link: the stream cannot be
//   read past it.
// - DisConnectToHost closes for good (no reconnect until the next ConnectToHost);
//   DisConnectToHostTimeOut drops the link and lets it reconnect.
// - While connected and logged in, a 60-second timer checks the link's health (CNetHealth).
// Everything runs on the main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Kernel/ImProtocol/CIMEngineDeframer.h"
#include "Classes/Kernel/ImProtocol/CIMEngineDelegate.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"
#include "Platform/Net/TcpSocket.h"

namespace pf {
struct Notification;
class Timer;
}  // namespace pf

class BuffSender;

class CIMEngine : public pf::Object, public pf::net::TcpSocketDelegate {
public:
    static constexpr int32_t kStateConnecting = 16;
    static constexpr int32_t kStateConnected = 32;
    static constexpr int32_t kStateDisconnected = 64;
    static constexpr const char* kNetStateChangedNotification = "kNetStateChangedNotification";
    static constexpr const char* kImageProgressNotification = "ZrMessageEntityImageProgressNotification";
    // Posted when a change of network will drop the link; sockets of their own to the same
    // servers (the picture channel) close on it.
    static constexpr const char* kNetworkChangedNotification = "CIMEngineNetworkChangedNotification";

    static CIMEngine& GetInstance();

    // Over a socket of its own; tests give a scripted one.
    CIMEngine();
    explicit CIMEngine(std::shared_ptr<pf::net::TcpSocket> socket);
    ~CIMEngine() override;

    void setDelegate(std::weak_ptr<CIMEngineDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<CIMEngineDelegate> delegate() const { return delegate_.lock(); }

    // Works out the network type into stype; true when it changed.
    virtual bool CheckCurrentReach();
    virtual int stype() const { return stype_; }
    int32_t GetNetState() const { return sstate_; }
    void SetNetState(int32_t state);
    bool reconflag() const { return reconflag_; }
    // The pending reconnect, if any.
    const std::shared_ptr<pf::Timer>& recontimer() const { return recontimer_; }

    // Starts a connection when disconnected.
    void ConnectToHost();
    // The server address for the current network type, worked out afresh.
    std::string getCurrentHost();
    // Drops the link; a reconnect follows.
    void DisConnectToHostTimeOut();
    // Closes the link with no reconnect.
    virtual void DisConnectToHost();

    // Queues one complete frame (priority 30, 20 or 10) while connected.
    void SendDrolvBufferCmdWithPriorityWithTag(const pf::Data& buffer, const std::string& cmd, int32_t priority,
                                               int32_t tag);
    void SendDrolvBufferCmdWithPriority(const pf::Data& buffer, const std::string& cmd, int32_t priority) {
        SendDrolvBufferCmdWithPriorityWithTag(buffer, cmd, priority, 0);
    }

    BuffSender& buffSender() { return *buffSender_; }

    // Socket notices.
    void socketDidConnect(pf::net::TcpSocket& socket, const std::string& host, uint16_t port) override;
    void socketDidDisconnect(pf::net::TcpSocket& socket, const pf::Error* error) override;
    void socketDidReadData(pf::net::TcpSocket& socket, const pf::Data& data, long tag) override;
    void socketDidWriteData(pf::net::TcpSocket& socket, long tag) override;

    // Cuts received bytes into frames, each delivered at a later turn of the main loop.
    void OnRecvData(const pf::Data& data);

private:
    // Registers with the socket and the network monitor once a shared owner exists.
    void attach();
    void OnConnect();
    void OnConnectFail();
    void scheduleReconnect();
    void reconnectTimerFired();
    void processRecvDataPackage(int32_t flag, const pf::Data& payload);
    void networkChanged(const pf::Notification& notification);
    void startHealthTimer();
    void stopHealthTimer();
    void healthTimerFired();

    std::shared_ptr<pf::net::TcpSocket> asyncSocket_;
    std::shared_ptr<BuffSender> buffSender_;
    CIMEngineDeframer netDataBuff_;
    std::weak_ptr<CIMEngineDelegate> delegate_;
    int stype_ = 5;
    int32_t sstate_ = 0;
    bool bChangeEnv_ = false;
    bool reconflag_ = true;
    bool attached_ = false;
    // Connect attempts that failed in a row since the last successful connect.
    int failures_ = 0;
    std::shared_ptr<pf::Timer> recontimer_;
    std::shared_ptr<pf::Timer> healthTimer_;
};
