// The application's home made for the relay (an activated account, the first fixture account)
// and a chat_driver peer's home beside it (the second), prepared but not started; the peer's
// lines are printed when a test fails.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Classes/Kernel/Contacts/VellABSystem.h"
#include "tests/support/ChatInstance.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RelayMessagingServer.h"
#include "tests/support/TestEnvironment.h"

class RelayPeerTest : public ::testing::Test {
protected:
    using ChildProcess = testsupport::ChildProcess;
    using RelayMessagingServer = testsupport::RelayMessagingServer;

    void SetUp() override {
        ASSERT_TRUE(relay.start());
        own = RelayMessagingServer::accounts()[0];
        peer = RelayMessagingServer::accounts()[1];
        ASSERT_TRUE(testsupport::ChatInstance::prepareHome(own.mobile, own.uin, "127.0.0.1", relay.port(),
                                                           relay.picturePort()));
        peerHome = testsupport::homePath() + "/peer";
        std::filesystem::create_directories(peerHome);
        ChildProcess prepare(driver(), {"prepare", peerHome, peer.mobile, peer.uin, "127.0.0.1",
                                        std::to_string(relay.port()), std::to_string(relay.picturePort())});
        ASSERT_EQ(prepare.finish(), 0);
    }
    void TearDown() override {
        if (peerProcess && HasFailure())
            for (const auto& line : peerProcess->lines()) std::cerr << "peer: " << line << "\n";
        peerProcess.reset();
        VellABSystem::closeSystem();
        relay.stop();
    }
    static std::string driver() { return ChildProcess::besideTestBinary("chat_driver"); }
    // The peer started on its home.
    void runPeer() { peerProcess = std::make_unique<ChildProcess>(driver(), std::vector<std::string>{"run", peerHome}); }

    RelayMessagingServer relay;
    RelayMessagingServer::Account own, peer;
    std::string peerHome;
    std::unique_ptr<ChildProcess> peerProcess;
};
