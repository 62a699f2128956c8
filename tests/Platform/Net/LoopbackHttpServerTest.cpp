#include "Platform/Net/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Platform/Net/UrlOpener.h"
#include "tests/support/LoopbackClient.h"

using pf::net::LoopbackHttpServer;

namespace {

using testsupport::connectToLoopback;
using testsupport::readAllAndClose;
using testsupport::sendAll;

std::string get(int port, const std::string& path) { return testsupport::loopbackGet(port, path).value_or("refused"); }

bool waitStopped(const LoopbackHttpServer& server) {
    for (int i = 0; i < 500 && server.isRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !server.isRunning();
}

TEST(LoopbackHttpServer, ServesTheOfferedPageOnceAtItsTokenPath) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start(30));
    const int port = server.port();
    ASSERT_GT(port, 0);
    const std::string body = "<p>\xE5\xBC\xA0 100%</p>";
    const std::string path = server.offer("text/html;charset=UTF-8", body);
    ASSERT_EQ(path.size(), 33u);
    EXPECT_EQ(path[0], '/');
    EXPECT_NE(server.offer("text/html", body), path) << "every offer gets a fresh token";
    const std::string current = server.offer("text/html;charset=UTF-8", body);

    for (const std::string& wrong : {std::string("/"), path, current + "x", std::string("/favicon.ico")}) {
        EXPECT_EQ(get(port, wrong).rfind("HTTP/1.1 404", 0), 0u) << wrong;
    }
    EXPECT_TRUE(server.isRunning());

    const std::string reply = get(port, current);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
    EXPECT_NE(reply.find("Content-Type:text/html;charset=UTF-8\r\n"), std::string::npos);
    EXPECT_NE(reply.find("Content-Length:" + std::to_string(body.size()) + "\r\n"), std::string::npos);
    EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), body);
    EXPECT_EQ(server.servedCount(), 1);

    ASSERT_TRUE(waitStopped(server)) << "served once, then stopped";
    EXPECT_EQ(get(port, current), "refused");
    server.stop();
    EXPECT_EQ(server.port(), 0);
}

TEST(LoopbackHttpServer, ReadsTheWholeRequestBeforeAnswering) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start(30));
    const std::string path = server.offer("text/plain", "hello");
    const int fd = connectToLoopback(server.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, "GET " + path + " HTTP/1.1\r\nHost: x\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char probe;
    EXPECT_EQ(::recv(fd, &probe, 1, MSG_DONTWAIT), -1) << "no answer before the blank line";
    ASSERT_TRUE(sendAll(fd, "Accept: */*\r\n\r\n"));
    const std::string reply = readAllAndClose(fd);
    EXPECT_EQ(reply.substr(reply.find("\r\n\r\n") + 4), "hello");
}

TEST(LoopbackHttpServer, RefusesMalformedAndOversizedRequests) {
    LoopbackHttpServer server;
    ASSERT_TRUE(server.start(30));
    const std::string path = server.offer("text/plain", "page");
    EXPECT_EQ(get(server.port(), "").rfind("HTTP/1.1 404", 0), 0u);

    int fd = connectToLoopback(server.port());
    ASSERT_TRUE(sendAll(fd, "NONSENSE\r\n\r\n"));
    EXPECT_EQ(readAllAndClose(fd).rfind("HTTP/1.1 400", 0), 0u);

    fd = connectToLoopback(server.port());
    ASSERT_TRUE(sendAll(fd, "POST " + path + " HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(readAllAndClose(fd).rfind("HTTP/1.1 404", 0), 0u);

    fd = connectToLoopback(server.port());
    ASSERT_TRUE(sendAll(fd, "GET " + path + " HTTP/1.1\r\nX: " + std::string(20000, 'a')));
    EXPECT_EQ(readAllAndClose(fd).rfind("HTTP/1.1 400", 0), 0u);

    // A HEAD gets the headers only and leaves the page on offer.
    fd = connectToLoopback(server.port());
    ASSERT_TRUE(sendAll(fd, "HEAD " + path + " HTTP/1.1\r\n\r\n"));
    const std::string head = readAllAndClose(fd);
    EXPECT_NE(head.find("Content-Length:4\r\n"), std::string::npos);
    EXPECT_EQ(head.substr(head.find("\r\n\r\n") + 4), "");
    const std::string page = get(server.port(), path);
    EXPECT_EQ(page.substr(page.find("\r\n\r\n") + 4), "page");
}

TEST(LoopbackHttpServer, StopsAfterItsIdleTimeOutAndWhenAsked) {
    LoopbackHttpServer server;
    server.stop();  // a stopped server: nothing happens
    EXPECT_FALSE(server.isRunning());

    ASSERT_TRUE(server.start(0.2));
    EXPECT_TRUE(waitStopped(server)) << "nobody asked for a page";
    ASSERT_TRUE(server.start(30)) << "starts again after stopping by itself";

    // A client that connects and sends nothing does not hold stop() up for long.
    const int fd = connectToLoopback(server.port());
    ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto before = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
    EXPECT_FALSE(server.isRunning());
    ::close(fd);
}

TEST(UrlOpener, HandsOnlyWebAddressesToTheHandler) {
    std::string seen;
    pf::net::UrlOpener::setHandler([&](const std::string& url) {
        seen = url;
        return true;
    });
    EXPECT_TRUE(pf::net::UrlOpener::open("http://127.0.0.1:5/x"));
    EXPECT_EQ(seen, "http://127.0.0.1:5/x");
    EXPECT_FALSE(pf::net::UrlOpener::open("file:///etc/passwd"));
    EXPECT_FALSE(pf::net::UrlOpener::open("-help"));
    EXPECT_EQ(seen, "http://127.0.0.1:5/x");
    pf::net::UrlOpener::setHandler({});
}

}  // namespace
