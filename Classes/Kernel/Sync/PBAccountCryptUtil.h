#pragma once
// The older stored login of the cloud store: an account name under
// "kUserDefault_AccountUserName" and its password. The password lives in the keychain
// (service kPasswordService, the name as account); versions before that kept it enciphered
// under "kUserDefault_AccountPassword", which storedAccountPassword() moves once.
// Nothing writes the pair any more. The password is never logged.
#include <optional>
#include <string>

#include "Platform/Core/Data.h"
#include "Platform/Core/Value.h"

class PBAccountCryptUtil {
public:
    static constexpr const char* kPasswordService = "VellOstrelAccountPassword";
    static constexpr const char* kUserNameKey = "kUserDefault_AccountUserName";
    static constexpr const char* kPasswordKey = "kUserDefault_AccountPassword";

    // Nothing for anything but a string.
    static std::optional<pf::Data> encodeKeys(const pf::Value& password);
    // Nothing for anything but data, or when it does not decipher to at least one byte.
    static std::optional<std::string> decodeKeys(const pf::Value& enciphered);

    // The stored account's password: the keychain's, else the older copy, moved to the
    // keychain and blanked in the user defaults. Nothing without a name or a password.
    static std::optional<std::string> storedAccountPassword();
    // Forgets the password of the account named now (call before removing the name).
    static void clearStoredAccountPassword();
};
