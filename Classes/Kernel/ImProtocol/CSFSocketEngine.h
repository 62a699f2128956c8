#pragma once
// The sockets of the picture data channel, on the platform's TCP socket: frames of flag -3 (a
// 32-bit big-endian flag, a 32-bit big-endian length counting itself, the payload), each
// socket numbered from 1 and told to its one delegate (weak) on the main thread. A connect
// that does not complete within kConnectTimeout seconds, or fails, is closed and reported as
// a connect time-out. A frame of another flag, or one whose payload is above the cap setting
// "PlennPictureMaxPayload", closes the socket with a disconnect notice: the stream cannot be
// read on. Every call is made on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/Kernel/ImProtocol/CSFSocketDelegate.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"

class CSFSocketEngine : public pf::Object {
public:
    static constexpr double kConnectTimeout = 10.0;
    static constexpr int32_t kFlag = -3;

    static CSFSocketEngine& sharedInstance();
    ~CSFSocketEngine() override;

    // The new socket's number, or -1 when the connect cannot start (a host that is not a
    // dotted address).
    int connectPort(const std::string& host, uint16_t port);
    void setDelegateForSocket(std::weak_ptr<CSFSocketDelegate> delegate, int socket);
    void removeDelegateForSocket(int socket);
    // False for empty data or a socket that is not open; otherwise counted as sent traffic
    // and written in order.
    bool sendWithData(int socket, const pf::Data& data);
    // Closes without a notice; unknown numbers are ignored.
    void closeSocket(int socket);

private:
    struct Link;
    friend struct Link;
    void onConnected(int socket);
    void onFailed(int socket, bool wasConnected);
    void onRead(int socket, const pf::Data& bytes);
    void onConnectTimeOut(int socket);
    std::shared_ptr<CSFSocketDelegate> delegateFor(int socket) const;

    std::map<int, std::shared_ptr<Link>> links_;
    std::map<int, std::weak_ptr<CSFSocketDelegate>> delegatesDic_;
    int lastSocket_ = 0;
};
