#pragma once
// The cloud store's account calls for tests, as one route on a loopback HTTP test server:
// every body is deciphered with the body cipher and read as a request packet, then answered
// by servant and function, enciphered the same way:
//   "drolvsync": "loginStatusQuery", "queryOstrelPwd", "setOstrelPwd" (results[function])
//   "mobile":    "validateMobile", "checkVerifyCode", "mobileLogin" (results[function], loginKey)
//   "sync":      "getConf" (storedFile), "saveConf" (results[function])
// A result that is not set is 0. A function in `raw` is answered with those plain bytes
// instead; one in `drop` loses its connection. Each call is kept, decoded.
//
//   testsupport::HttpTestServer http;
//   testsupport::OstrelAccountEndpoint account(http);   // before http.start()
//   config.setMobileLoginServerURL(http.url(account.path()));
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/Common/BaseLib/DrolvSync/AccInfo.h"
#include "Classes/Kernel/Sync/CONFREQ.h"
#include "Classes/Kernel/Sync/MobileClientInfo.h"
#include "tests/support/HttpTestServer.h"

namespace testsupport {

class OstrelAccountEndpoint {
public:
    struct Call {
        std::string servant, function;
        int requestId = 0;
        short version = 0;
        std::string plain;  // the deciphered body
        // "drolvsync"
        DROLVSYNC::AccInfo account;
        std::string newOstrelPassword;
        // "mobile"
        VELLOSTREL::MobileClientInfo client;
        std::string password, verifyCode;
        int regType = 0;
        // "sync"
        VELLOSTREL::CONFREQ conf;
    };

    explicit OstrelAccountEndpoint(HttpTestServer& http, std::string path = "/iphone");
    const std::string& path() const { return path_; }

    std::vector<Call> calls() const;
    size_t callCount() const;

    void setResult(const std::string& function, int result);
    void setLoginKey(std::optional<std::string> key);
    void setStoredFile(std::optional<std::vector<uint8_t>> bytes);
    void setRaw(const std::string& function, std::string plainReply);
    void setDrop(const std::string& function, bool drop = true);
    // Seconds every answer waits before it goes (0 by default).
    void setDelay(double seconds);

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    // The plain reply to one call; false to drop the connection.
    bool Answer(const Call& call, std::string& reply);

    std::string path_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::map<std::string, int> results_;
    std::optional<std::string> loginKey_ = std::string("key-1");
    std::optional<std::vector<uint8_t>> storedFile_;
    std::map<std::string, std::string> raw_;
    std::set<std::string> drop_;
    double delay_ = 0;
};

}  // namespace testsupport
