#include "Platform/Net/NetworkThread.h"

#include <gtest/gtest.h>

#include <asio/error.hpp>
#include <asio/post.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Made before the network thread, as Asio's error categories are: gone at exit only after it.
struct Witness {
    ~Witness() { alive = false; }
    bool alive = true;
};

}  // namespace

// A handler still running when the process exits must finish before the statics made ahead of
// the network thread are destroyed: it may read them (an error code's category).
TEST(NetworkThreadDeathTest, ExitWaitsForTheRunningHandlerBeforeStaticsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Witness witness;
            asio::post(pf::net::NetworkThread::context(), [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                const asio::error_code reset(ECONNRESET, asio::system_category());
                const bool eof = reset == asio::error::eof;
                std::fprintf(stderr, "handler ended, witness %s, eof %d: %s\n", witness.alive ? "alive" : "gone",
                             int(eof), reset.message().c_str());
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "handler ended, witness alive, eof 0");
}
