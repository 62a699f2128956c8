// The one network thread: every TCP and UDP socket runs its I/O on it, through one Asio
// context. It starts on first use and runs until the process exits, which stops it and waits
// for the handler in progress; sockets hand their notices to the main run loop.
#pragma once

#include <asio/io_context.hpp>

namespace pf::net {

class NetworkThread {
public:
    static asio::io_context& context();
};

}  // namespace pf::net
