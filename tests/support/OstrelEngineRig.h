#pragma once
// The cloud-store engine's login model and facade against loopback servers: the scripted
// SyncML server (login packet, sync) and the account calls on the same port. Records every
// engine notification and every login-model and engine delegate call, in order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Kernel/Sync/VellOstrelEngine.h"
#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Core/Settings.h"
#include "tests/support/HttpSyncmlServer.h"
#include "tests/support/OstrelAccountEndpoint.h"

namespace ostreltest {

// One field of the login packet's reply.
inline std::string Field(uint32_t type, const std::string& value) {
    std::string out;
    for (uint32_t v : {type, uint32_t(value.size())})
        for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
    return out + value;
}

inline std::string LoginReply(int code, const std::string& sid = "", const std::string& wapSid = "",
                              const std::string& verifyUrl = "") {
    std::string out = Field(0x00010008, std::to_string(code));
    if (!sid.empty()) out += Field(0x00010007, sid);
    if (!wapSid.empty()) out += Field(0x00010011, wapSid);
    if (!verifyUrl.empty()) out += Field(0x00010006, verifyUrl);
    return out + std::string(4, '\0');
}

// "name code" for every engine notification (code: its result code, or nothing).
class NotificationLog {
public:
    NotificationLog() {
        pf::NotificationCenter::defaultCenter().addObserver(owner_, "", nullptr, [this](const pf::Notification& n) {
            if (!n.name.starts_with("kNotificationOstrelEngine")) return;
            std::string entry = n.name.substr(std::string("kNotificationOstrelEngine").size());
            const pf::Value& code = n.userInfo["kNotificationOstrelEngineResultCodeKey"];
            if (code.isInt()) entry += " " + std::to_string(code.asInt());
            entries.push_back(entry);
            infos.push_back(n.userInfo);
        });
    }
    size_t count(const std::string& entry) const {
        size_t n = 0;
        for (const auto& e : entries) n += e == entry;
        return n;
    }
    // The user info of the latest notification with that entry (an empty one when none came).
    pf::Dict lastInfo(const std::string& entry) const {
        for (size_t i = entries.size(); i-- > 0;)
            if (entries[i] == entry) return infos[i];
        return {};
    }
    std::vector<std::string> entries;
    std::vector<pf::Dict> infos;

private:
    std::shared_ptr<int> owner_ = std::make_shared<int>(0);
};

struct ServerRig {
    testsupport::HttpSyncmlServer server;
    testsupport::OstrelAccountEndpoint account{server.http()};

    ServerRig() {
        server.script.user = "10001";
        server.script.password = "sid-42";
        server.loginReply = LoginReply(0, "sid-42", "wap-42");
        server.start();
        pf::Settings::set("SyncHttpPort", server.port());
        auto& config = VellOstrelEngineConfigUtil::defaultConfigUtil();
        config.setCryptMode(0);
        config.setBexilLoginServerURL("127.0.0.1");
        config.setMobileLoginServerURL(server.http().url(account.path()));
    }
    ~ServerRig() { server.stop(); }
};

// Runs the main loop until `condition` or 30 seconds.
template <class F>
bool RunUntil(F condition) {
    return pf::RunLoop::main().runUntil(condition, 30);
}

}  // namespace ostreltest
