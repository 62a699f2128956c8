#pragma once
// The picture data channel: full-size pictures of chat messages, one at a time, over a socket
// of their own to the messaging server's address on the port setting "PlennPictureServerPort".
// A request goes once the socket is connected; each chunk of the answer posts
// "ZrMessageEntityDownloadImageProgressNotification" {"entity", "total", "recived"} and the
// complete answer replaces the message's big-picture file and posts
// "kCSFBigPicSocketPostName_didRecvData" {"entity", "data"}. The socket stays open for the
// next picture, until a change of network drops the messaging link. Every request starts from
// an empty buffer (it asks for the whole picture); a new request while an answer is still
// coming closes the channel first, so that answer is never taken for the new message. The channel is valid while it has a socket and a message,
// which it does not keep alive. Main thread only.
#include <cstdint>
#include <memory>

#include "Classes/Kernel/ImProtocol/CSFSocketDelegate.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"

class ZrMessageEntity;
namespace pf {
struct Notification;
}

class CSFBigPicSocketManager : public pf::Object, public CSFSocketDelegate {
public:
    static constexpr const char* kProgressNotification = "ZrMessageEntityDownloadImageProgressNotification";
    static constexpr const char* kDidRecvDataNotification = "kCSFBigPicSocketPostName_didRecvData";
    // Flag values.
    static constexpr int32_t kRequestOut = 1;
    static constexpr int32_t kConnecting = 2;

    static CSFBigPicSocketManager& sharedInstance();

    void startGetPic(const std::shared_ptr<ZrMessageEntity>& entity);
    void cancelGetPic();
    // Writes what arrived so far to the message's file and closes the socket.
    virtual void closeSocket();

    int socket() const { return socket_; }
    int32_t flags() const { return flags_; }

    void didConnected(int socket) override;
    void didConnectTimeOut(int socket) override;
    void didDisconnet(int socket) override;
    void didRecvedBytesWithTotalLenWithRecvBytes(int socket, int32_t total, const pf::Data& bytes) override;
    void didBufRecvedWithData(int socket, const pf::Data& payload) override;

private:
    void networkChanged(const pf::Notification&);
    void connectToHost();
    void sendData();
    void flushPicDataToFile();
    void resetConnection();

    int socket_ = -1;
    int32_t flags_ = 0;
    std::weak_ptr<ZrMessageEntity> msgEntity_;
    pf::Data picData_;
    pf::Data sendData_;
    int32_t recvBytesAlready_ = 0;
    bool observing_ = false;
};
