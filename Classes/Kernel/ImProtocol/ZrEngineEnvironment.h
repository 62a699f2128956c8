#pragma once
// The live session the request engine packs and reads with: the data centre's identity, the
// number-to-id table, the time corrected by the server's offset, the device and the build
// settings; and the one window the link, the engine, the free calls and the dialler have onto
// the session and its store (activation, login, the link state, the switches, the pairs and
// answers it keeps, the group pushes). It holds nothing: each answer asks the current session,
// so anyone makes one where needed. Defined beside the session (Message/ZrEngineEnvironment.cpp).
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"
#include "Platform/Core/Value.h"

class ZrEngineEnvironment : public ZrPackEnvironment, public ZrResultEnvironment {
public:
    // The keychain service of the messaging secrets ("SessionKey", "upFileSvrKey").
    static constexpr const char* kKeychainService = "com.corvanta.plenn";
    // The session switch of the messaging service.
    static constexpr int kMessagingSwitch = 8;

    int64_t uin() const override;
    std::optional<std::string> mobile() const override;
    std::optional<std::string> pwd() const override;
    int32_t curUtcTime() const override;
    int32_t absoluteTime() const override;
    std::string fromNorToIntStr(const std::string& national) const override;
    int64_t mobileToUuid(const std::string& mobile) const override;
    // Face codes are sent as typed until the chat kernel converts them.
    std::string textForSending(const std::string& content) const override { return content; }
    std::string deviceId() const override;
    std::string deviceModel() const override;
    std::string channelText() const override;
    pf::Value userDefault(const std::string& key) const override;
    int32_t productCode() const override;
    std::string defaultKey() const override;
    std::string fixedKey() const override;

    std::string fromIntToNorStr(const std::string& international) const override;
    std::optional<std::string> uuidToMobile(int64_t uuid) const override;
    std::optional<std::string> ownMobile() const override { return mobile(); }
    bool upRegisterExpired() const override;
    int32_t magicNum() const override;
    int64_t midToPhone(int64_t mid) const override;

    // The session.
    int activeState() const;
    bool activated() const;
    bool loggedIn() const;
    // The link came up; the link went down, which also ends the login.
    void linkConnected() const;
    void linkDropped() const;
    bool switchOn(int mask) const;
    void setSwitch(bool on, int mask) const;
    int64_t nationhead() const;
    // {"tel", "uuid"} pairs learnt from answers and pushes.
    void saveUuidPairs(const pf::Array& pairs) const;
    // Whether the session takes an answer that changes the account's identity.
    bool takeAccountAnswer(const pf::Dict& identity) const;
    // Group pushes: a change of one group, the list of the groups still held.
    void groupChanged(const pf::Value& change) const;
    void groupListRefreshed(const pf::Value& ids) const;
};
