#pragma once
// The account side of the relay, as a messaging service has it beside the relaying itself:
// registration of a new number (the activation code "sent by SMS" is handed to codeSent; the
// right code makes the number an account of the relay, or finds the one it already is), friend
// matching (which of the numbers asked about are accounts), nearby users (the others who
// searched within the last minute) and card exchange (a card flicked to a user is pushed to
// him; his receipt sends his own card back, and the other side's receipt ends it).
//
//   testsupport::RelayMessagingServer relay;
//   testsupport::RelayAccountServices accounts(relay, [](auto& mobile, auto& code) { ... });
//   relay.start();
#include <functional>
#include <memory>
#include <string>

#include "tests/support/RelayMessagingServer.h"

namespace testsupport {

class RelayAccountServices {
public:
    using CodeSent = std::function<void(const std::string& mobile, const std::string& code)>;
    using Registered = std::function<void(const RelayMessagingServer::Account& account)>;

    // Takes over the relay's answers to those requests; before the relay starts.
    RelayAccountServices(RelayMessagingServer& relay, CodeSent codeSent, Registered registered = {});

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
