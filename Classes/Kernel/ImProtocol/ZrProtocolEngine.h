#pragma once
// The request engine of the messaging protocol. Not built yet: requests are not sent, push
// payloads and the message cache are ignored.
#include <string>

#include "Platform/Core/Callback.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class ZrProtocolEngine : public pf::Object {
public:
    static ZrProtocolEngine& GetInstance();

    // Sends the command of that name with its argument; the reply goes to the callback.
    virtual void sendReqCmdWithArgWithCallbackWithTarget(const std::string& /*command*/, const pf::Value& /*arg*/,
                                                        const pf::Callback& /*callback*/) {}

    virtual void processSondePushPayload(const std::string& /*payload*/) {}
    virtual void processExPushPayload(const std::string& /*payload*/) {}
    virtual void saveRecevieMsgToFile() {}
};
