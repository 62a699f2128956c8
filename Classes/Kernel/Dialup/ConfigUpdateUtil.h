#pragma once
// The configuration check "getConfigV3" of the servant "conf": the request reporting the
// database files, posted enciphered to the configuration server, and its reply listing where
// newer files are.
//
//   auto util = std::make_shared<ConfigUpdateUtil>();
//   util->setGetDataDelegate(engine);          // weak; told notifyGetData with the reply
//   util->startAsyncRequestDataForCheckFile(report);
//
// The request may be started from any thread: it is sent from the main run loop, and the
// delegate is called there. A failed connection tells the delegate nothing.
#include <memory>
#include <optional>
#include <vector>

#include "Classes/Kernel/Dialup/ConfigInfo.h"
#include "Classes/Kernel/Dialup/ConfigSrc.h"
#include "Platform/Core/Data.h"
#include "Platform/Core/Object.h"
#include "Platform/Net/HttpRequest.h"

class ConfigUpdateGetDataDelegate {
public:
    virtual ~ConfigUpdateGetDataDelegate() = default;
    // The deciphered reply, or nullopt when it deciphered to nothing.
    virtual void notifyGetData(const std::optional<pf::Data>& data) = 0;
};

namespace drolv {
class UniPacket;
}

class ConfigUpdateUtil : public pf::Object, public pf::net::HttpRequestDelegate {
public:
    static constexpr int kRequestId = 241;

    // The enciphered request body; nullopt for an empty report.
    static std::optional<pf::Data> requestDataForCheckConfigFile(const std::vector<ConfigInfo>& files);
    // The deciphered reply; nullopt when nothing deciphers.
    static std::optional<pf::Data> decodeResponseData(const std::optional<pf::Data>& body);
    // The packet as it goes to the servers: its own encoding (which starts with the length
    // word), under the body cipher; nullopt when the cipher gives nothing.
    static std::optional<pf::Data> encodeRequestData(drolv::UniPacket& packet);
    // Appends the reply's sources; a reply that does not decode adds none.
    static void parseForCheckConfigFileWithDataCfgArray(const std::optional<pf::Data>& data,
                                                        std::vector<ConfigSrc>& sources);

    void startAsyncRequestDataForCheckFile(const std::vector<ConfigInfo>& files);

    std::shared_ptr<ConfigUpdateGetDataDelegate> getDataDelegate() const { return delegate_.lock(); }
    void setGetDataDelegate(std::weak_ptr<ConfigUpdateGetDataDelegate> delegate) { delegate_ = std::move(delegate); }

    void requestFinished(const std::shared_ptr<pf::net::HttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<pf::net::HttpRequest>& request) override;

private:
    std::weak_ptr<ConfigUpdateGetDataDelegate> delegate_;
    std::shared_ptr<pf::net::HttpRequest> request_;
};
