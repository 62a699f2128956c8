#pragma once
// One received new-protocol payload as the dispatcher sees it: the frame, its deciphered head
// and what is to be done with it.
#include <optional>
#include <string>

#include "Classes/Kernel/ImProtocol/Plenn/Frame.h"
#include "Classes/Kernel/ImProtocol/Plenn/Head.h"
#include "Classes/Kernel/ImProtocol/ZrDecodeStatus.h"
#include "Platform/Core/Error.h"

enum class ZrFrameAction {
    Drop,               // empty, malformed or undecipherable: nothing is delivered
    Refuse,             // the head reports a refusal: the waiting callback gets the error
    Handle,             // the command's body decoder and handler run
    AnswerWithoutBody,  // the waiting callback is answered with no result
    Ignore,             // a command the client does not handle
};

struct ZrReceivedFrame {
    ZrFrameAction action = ZrFrameAction::Drop;
    // How the frame and then its head read; Ok unless the action is Drop.
    ZrDecodeStatus status = ZrDecodeStatus::Ok;
    // Whether the frame itself read, so that its command and sequence number are known even
    // when its head did not.
    bool frameRead = false;
    PLENN::Frame frame;
    PLENN::Head head;
    // The refusal of the server, set with the action Refuse.
    std::optional<pf::Error> error;
    // The body deciphered along with the head, for an answer whose body is read at once; none
    // when it was not, or did not decipher.
    std::optional<pf::Data> plainBody;

    // The key under which the request's callback waits ("CMD_SCLoginRet_42").
    std::string callbackKey() const;
};
