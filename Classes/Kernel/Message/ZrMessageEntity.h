#pragma once
// One chat message. Not built yet beyond the fields the application shell and the contact
// detail screen set and read; of the sending, only the poke is handed to the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class ZrMessageEntity : public pf::Object {
public:
    static constexpr int kFlagReceived = 101;
    static constexpr int kFlagSent = 111;
    static constexpr int kTypeExchange = 119;  // 'w'
    static constexpr int kTypeExchangeNotice = 121;
    static constexpr int kTypePersonCard = 122;
    static constexpr int kTypePock = 126;  // '~'

    // A new message with the next server id and the current time.
    static std::shared_ptr<ZrMessageEntity> initWithUseNecessaryInfoTypePeerTelStateFlag(const std::string& content,
                                                                                        int type,
                                                                                        const std::string& peer,
                                                                                        int state, int flag);

    std::string content;
    int64_t svrid = 0;
    std::string mobile;
    std::optional<std::string> groupid;
    double time = 0;
    int flag = 0;
    int state = 0;
    int contentType = 0;
    int playstate = 0;

    virtual void sendMsgState(const pf::Value& /*state*/) {}
    // Sends a poke (content type 126) as a tip message; any other message is left alone.
    void sendPockHead();
};
