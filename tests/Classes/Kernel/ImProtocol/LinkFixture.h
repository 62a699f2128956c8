#pragma once
// A messaging link over a scripted socket, with its neighbours replaced by recorders: the
// statistics, the picture channel, the data centre (account 123456) and a delegate that
// records what it is handed. The manual clock runs; the built-in servers are 10.0.0.x.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/ImProtocol/CIMEngine.h"
#include "Classes/Kernel/Message/ZrDataCenter.h"
#include "Classes/Kernel/Report/ZrReportManager.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/Singletons.h"
#include "tests/support/HexBytes.h"
#include "tests/support/ScriptedTcpSocket.h"

namespace linktest {

struct Delegate : pf::Object, CIMEngineDelegate {
    void CIMEngineDidConnectWithCode(CIMEngine&, int32_t code) override { connects.push_back(code); }
    void CIMEngineDidRecvOldDrolvBufferLen(CIMEngine&, const uint8_t* b, int32_t n) override { take("old", b, n); }
    void CIMEngineDidRecvNewDrolvBufferLen(CIMEngine&, const uint8_t* b, int32_t n) override { take("new", b, n); }
    void take(const std::string& kind, const uint8_t* b, int32_t n) {
        const std::string hex = testsupport::toHex(b, static_cast<size_t>(n));
        if (hex == throwOn) throw std::runtime_error("undecodable");
        frames.push_back(kind + ":" + hex);
    }
    std::vector<int32_t> connects;
    std::vector<std::string> frames;
    std::string throwOn = "DD";
};

struct Report : ZrReportManager {
    void addSocketReadLen(int64_t n) override { readLens.push_back(n); }
    void addSocketWriteLen(int64_t n) override { writeLens.push_back(n); }
    std::vector<int64_t> readLens, writeLens;
};

struct DataCenter : ZrDataCenter {
    std::optional<std::string> uin() const override { return "123456"; }
};

// One frame on the wire.
inline pf::Data frame(int32_t flag, const std::string& payloadHex) {
    const pf::Data payload = testsupport::hexBytes(payloadHex);
    pf::Data out;
    for (uint32_t v : {static_cast<uint32_t>(flag), static_cast<uint32_t>(payload.size() + 4)})
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Clock::useManual();
        pf::Settings::set("PlennServerHostFixed", "10.0.0.5");
        pf::Settings::set("PlennServerHostWifi", "10.0.0.1");
        pf::Settings::set("PlennServerHostUnicom", "10.0.0.2");
        pf::Settings::set("PlennServerHostTest", "10.0.0.9");
        pf::Settings::set("PlennServerPort", 14000);
        pf::Settings::set("PlennMaxFrameLength", 1024);
        pf::Settings::set("PlennReconnectMaxDelay", 60);
        pf::Singletons::install<ZrReportManager>(report);
        pf::Singletons::install<ZrDataCenter>(std::make_shared<DataCenter>());
        pf::NotificationCenter::defaultCenter().addObserver(
            watcher, CIMEngine::kNetStateChangedNotification, nullptr,
            [this](const pf::Notification& n) { states.push_back(static_cast<int>(n.object.toInt())); });
        pf::NotificationCenter::defaultCenter().addObserver(
            watcher, CIMEngine::kImageProgressNotification, nullptr,
            [this](const pf::Notification& n) { progress.push_back(n.object.toInt()); });
        pf::NotificationCenter::defaultCenter().addObserver(watcher, CIMEngine::kNetworkChangedNotification, nullptr,
                                                            [this](const pf::Notification&) { ++networkChanges; });
        engine = std::make_shared<CIMEngine>(socket);
        pf::Singletons::install<CIMEngine>(engine);
        CIMEngine::GetInstance();
        engine->setDelegate(delegate);
    }

    // Connects on the current network type and lets the socket report success.
    void connectUp() {
        engine->ConnectToHost();
        ASSERT_EQ(engine->GetNetState(), CIMEngine::kStateConnecting);
        engine->socketDidConnect(*socket, socket->connects.back().first, socket->connects.back().second);
    }
    void drop() {
        const pf::Error lost(pf::net::TcpSocket::kErrorDomain, pf::net::TcpSocket::kErrorClosed);
        engine->socketDidDisconnect(*socket, &lost);
    }
    void advance(double seconds) { pf::RunLoop::main().advance(seconds); }
    std::string lastHost() const { return socket->connects.empty() ? "" : socket->connects.back().first; }

    std::shared_ptr<Report> report = std::make_shared<Report>();
    std::shared_ptr<pf::Object> watcher = std::make_shared<pf::Object>();
    std::shared_ptr<testsupport::ScriptedTcpSocket> socket = std::make_shared<testsupport::ScriptedTcpSocket>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<CIMEngine> engine;
    std::vector<int> states;
    std::vector<int64_t> progress;
    int networkChanges = 0;
};

}  // namespace linktest
