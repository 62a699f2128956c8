// The relay of two fixture accounts as a program of its own, on 127.0.0.1, for messaging
// between two instances by hand (homes made with `chat_driver prepare`).
//
//   relay_server [PORT [PICTURE_PORT [DATA_PORT]]]
//
// Prints "port N picture M data D" once listening (D: the UDP voice data server of free calls); a line "restart" on stdin restarts the messaging
// port, end of input (or "quit") stops it.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/support/RelayMessagingServer.h"

int main(int argc, char** argv) {
    const auto port = static_cast<uint16_t>(argc > 1 ? std::atoi(argv[1]) : 0);
    const auto picturePort = static_cast<uint16_t>(argc > 2 ? std::atoi(argv[2]) : 0);
    const auto dataPort = static_cast<uint16_t>(argc > 3 ? std::atoi(argv[3]) : 0);
    testsupport::RelayMessagingServer relay;
    if (!relay.start(port, picturePort, dataPort)) {
        std::fprintf(stderr, "relay_server: cannot listen\n");
        return 1;
    }
    std::cout << "port " << relay.port() << " picture " << relay.picturePort() << " data " << relay.dataPort()
              << std::endl;
    std::string line;
    while (std::getline(std::cin, line) && line != "quit")
        if (line == "restart") std::cout << (relay.restart() ? "restarted" : "error restart") << std::endl;
    relay.stop();
    return 0;
}
