#pragma once
// The stored cloud-store account: a keyed archive whose root is this record, its strings
// enciphered with the sync body cipher ("_account", "_areacode", "ismobileaccount"). The
// session id is no part of the file: VellOstrelUtil keeps it in the keychain. A file of the
// earlier form also held it under "ostrelsid"; such an id is read into `legacySID` once so
// that it can be moved.
#include <optional>
#include <string>

#include "Platform/Core/Coding.h"
#include "Platform/Core/Object.h"

class VellOstrelUserInfo : public pf::Object, public pf::Coding {
public:
    static constexpr const char* kClassName = "VellOstrelUserInfo";
    // Before the first unarchiving.
    static void registerClass();

    std::optional<std::string> account;
    std::optional<std::string> areaCode;
    bool isMobileAccount = false;
    std::optional<std::string> ostrelSID;
    std::optional<std::string> legacySID;

    std::string archiveClassName() const override { return kClassName; }
    void encodeWithCoder(pf::KeyedArchiver& coder) const override;
    bool initWithCoder(const pf::KeyedUnarchiver& coder) override;

    // A nil or empty string stores nothing under its key.
    static void encodeValueForKeyWithCoder(const std::optional<std::string>& value, const std::string& key,
                                           pf::KeyedArchiver& coder);
    // Nil for a missing key or data that deciphers to nothing.
    static std::optional<std::string> decodeValueForKeyWithCoder(const std::string& key,
                                                                 const pf::KeyedUnarchiver& coder);
};
