#pragma once
// A plain socket client for servers on 127.0.0.1, to talk to them byte for byte.
#include <optional>
#include <string>

namespace testsupport {

// A connected socket on the port with a 5 s read time-out; -1 when the connection is refused.
int connectToLoopback(int port);
// Sends all of the text; false when the socket refused part of it.
bool sendAll(int fd, const std::string& text);
// Reads until the peer closes, then closes the socket.
std::string readAllAndClose(int fd);
// One GET of the path: the whole reply, or nothing when the connection is refused.
std::optional<std::string> loopbackGet(int port, const std::string& path);

}  // namespace testsupport
