#pragma once
// The data centre of the messaging side. Not built yet: no account is loaded, the settings
// word is read from the user defaults, and the stores keep nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"

class ZrMessageEntity;

class ZrDataCenter : public pf::Object {
public:
    static constexpr const char* kSwitchKey = "kPlennSwitch";
    static constexpr int kDefaultSwitch = 15;

    // Creates the single data centre and gives the file layout its uin.
    static void initData();
    static ZrDataCenter& GetInstance();

    // What initData does with the new instance.
    virtual void startUp() {}

    virtual void doLoadMessageInfo() {}
    virtual std::optional<std::string> uin() const { return std::nullopt; }
    virtual std::optional<std::string> mobile() const { return std::nullopt; }
    // Whether any of the bits is set in the settings word.
    virtual bool getValueForSwitch(int mask) const;
    virtual int64_t svrid() { return 0; }
    // The messaging account is activated (and its own mobile, when set, is not empty).
    virtual bool isTesvarCanUse() const { return false; }
    virtual void addMessage(const std::shared_ptr<ZrMessageEntity>& /*message*/) {}
    // The message database: stores a message; whether it holds a person card (content type
    // 122) or a sent card exchange request (121) of the peer with the direction flag.
    virtual void insertMessage(const std::shared_ptr<ZrMessageEntity>& /*message*/) {}
    virtual bool findUnsavedPersonCardMessageFlag(const std::string& /*peer*/, int /*flag*/) const { return false; }
    virtual bool hasReqexchangeInfoMessageFlag(const std::string& /*peer*/, int /*flag*/) const { return false; }
    // The latest message of every conversation (one-to-one and groups), newest first.
    virtual std::vector<std::shared_ptr<ZrMessageEntity>> loadRecentMessage() { return {}; }
    virtual bool dbCallRecordCallInTelphoneTimeSince1970NameCallType(int /*recordId*/, const std::string& /*number*/,
                                                                     int64_t /*time*/, const std::string& /*name*/,
                                                                     int /*callType*/) {
        return false;
    }
};
