#pragma once
// A fixed account and session for the fuzz targets that read under the account key, so that
// enciphered heads and bodies are reached; the corpora are sealed with these keys.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"
#include "Classes/Kernel/ImProtocol/ZrResultEnvironment.h"

class FixedKeys : public ZrPackEnvironment {
public:
    FixedKeys(int64_t uin, std::optional<std::string> mobile) : uin_(uin), mobile_(std::move(mobile)) {}
    int64_t uin() const override { return uin_; }
    std::optional<std::string> mobile() const override { return mobile_; }
    std::optional<std::string> pwd() const override { return std::string("fedcba9876543210"); }
    int32_t curUtcTime() const override { return 0; }
    int32_t absoluteTime() const override { return 0; }
    std::string fromNorToIntStr(const std::string& national) const override { return national; }
    int64_t mobileToUuid(const std::string&) const override { return 0; }
    std::string textForSending(const std::string& content) const override { return content; }
    std::string deviceId() const override { return {}; }
    std::string deviceModel() const override { return {}; }
    std::string channelText() const override { return {}; }
    pf::Value userDefault(const std::string&) const override { return {}; }
    int32_t productCode() const override { return 0; }
    std::string defaultKey() const override { return "0123456789abcdef"; }
    std::string fixedKey() const override { return "abcdef0123456789"; }

private:
    int64_t uin_;
    std::optional<std::string> mobile_;
};

class FixedSession : public ZrResultEnvironment {
public:
    std::string fromIntToNorStr(const std::string& international) const override { return international; }
    std::optional<std::string> uuidToMobile(int64_t) const override { return std::nullopt; }
    std::optional<std::string> ownMobile() const override { return std::string("13800138000"); }
    bool upRegisterExpired() const override { return false; }
    int32_t magicNum() const override { return 0; }
    int64_t midToPhone(int64_t mid) const override { return mid; }
};
