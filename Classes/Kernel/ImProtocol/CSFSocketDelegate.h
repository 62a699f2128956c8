#pragma once
// What the picture channel's socket engine tells the owner of a socket, on the main thread,
// always with the socket's number.
#include <cstdint>

#include "Platform/Core/Data.h"

class CSFSocketDelegate {
public:
    virtual ~CSFSocketDelegate() = default;
    virtual void didConnected(int /*socket*/) {}
    // The connect did not complete in time, or failed.
    virtual void didConnectTimeOut(int /*socket*/) {}
    virtual void didDisconnet(int /*socket*/) {}
    // A chunk of the frame being read; total is the frame's payload length.
    virtual void didRecvedBytesWithTotalLenWithRecvBytes(int /*socket*/, int32_t /*total*/, const pf::Data& /*bytes*/) {}
    // The payload of a complete frame.
    virtual void didBufRecvedWithData(int /*socket*/, const pf::Data& /*payload*/) {}
};
