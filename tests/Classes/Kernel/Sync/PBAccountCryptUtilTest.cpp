#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"

#include <gtest/gtest.h>

#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {

using Crypt = PBAccountCryptUtil;

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }
std::optional<std::string> keychain(const std::string& name) {
    return pf::sec::Keychain::passwordForService(Crypt::kPasswordService, name);
}

TEST(PBAccountCryptUtilTest, PasswordsRoundTripWithTheirLengthRule) {
    // Longer than the 118 bytes a fixed 128-byte buffer would hold.
    const std::string longPassword(300, 'x');
    for (const std::string password : {"a", "secret123", "密码пароль🙂", "1234567", longPassword.c_str()}) {
        SCOPED_TRACE(password);
        const auto cipher = Crypt::encodeKeys(password);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (password.size() + 10 + 7) / 8 * 8);
        EXPECT_EQ(Crypt::decodeKeys(*cipher), password);
    }
    const auto empty = Crypt::encodeKeys("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->size(), 16u);
    EXPECT_EQ(Crypt::decodeKeys(*empty), std::nullopt);
}

TEST(PBAccountCryptUtilTest, WrongTypesAndDamagedBytesGiveNothing) {
    const pf::Data cipher = *Crypt::encodeKeys("secret123");
    EXPECT_EQ(Crypt::encodeKeys(pf::Value()), std::nullopt);
    EXPECT_EQ(Crypt::encodeKeys(cipher), std::nullopt);
    EXPECT_EQ(Crypt::decodeKeys(pf::Value()), std::nullopt);
    EXPECT_EQ(Crypt::decodeKeys("secret123"), std::nullopt);
    pf::Data damaged = cipher;
    damaged.back() ^= 0x5a;
    EXPECT_EQ(Crypt::decodeKeys(damaged), std::nullopt);
    EXPECT_EQ(Crypt::decodeKeys(pf::Data(cipher.begin(), cipher.end() - 1)), std::nullopt);
    EXPECT_EQ(Crypt::decodeKeys(pf::Data{}), std::nullopt);
}

TEST(PBAccountCryptUtilTest, TheKeyIsASetting) {
    const pf::Data cipher = *Crypt::encodeKeys("secret123");
    pf::Settings::set("VellOstrelAccountPasswordKey", "another key 16 b");
    EXPECT_EQ(Crypt::decodeKeys(cipher), std::nullopt);
    EXPECT_EQ(Crypt::decodeKeys(*Crypt::encodeKeys("secret123")), "secret123");
}

TEST(PBAccountCryptUtilTest, AnOlderCopyMovesToTheKeychainOnce) {
    defaults().set(Crypt::kUserNameKey, "12345");
    defaults().set(Crypt::kPasswordKey, *Crypt::encodeKeys("old pw"));
    EXPECT_EQ(Crypt::storedAccountPassword(), "old pw");
    EXPECT_FALSE(defaults().contains(Crypt::kPasswordKey));
    EXPECT_EQ(keychain("12345"), "old pw");
    EXPECT_EQ(Crypt::storedAccountPassword(), "old pw");
}

TEST(PBAccountCryptUtilTest, TheKeychainComesFirstAndAStaleCopyIsBlanked) {
    defaults().set(Crypt::kUserNameKey, "12345");
    ASSERT_TRUE(pf::sec::Keychain::setPassword("kept pw", Crypt::kPasswordService, "12345"));
    defaults().set(Crypt::kPasswordKey, *Crypt::encodeKeys("old pw"));
    EXPECT_EQ(Crypt::storedAccountPassword(), "kept pw");
    EXPECT_FALSE(defaults().contains(Crypt::kPasswordKey));
}

TEST(PBAccountCryptUtilTest, NoNameOrNoPasswordGivesNothingAndAnUnreadableCopyStays) {
    pf::sec::Keychain::setPassword("kept pw", Crypt::kPasswordService, "");
    EXPECT_EQ(Crypt::storedAccountPassword(), std::nullopt);
    defaults().set(Crypt::kUserNameKey, 12345);
    EXPECT_EQ(Crypt::storedAccountPassword(), std::nullopt);

    defaults().set(Crypt::kUserNameKey, "12345");
    EXPECT_EQ(Crypt::storedAccountPassword(), std::nullopt);
    defaults().set(Crypt::kPasswordKey, pf::Data{1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(Crypt::storedAccountPassword(), std::nullopt);
    EXPECT_TRUE(defaults().contains(Crypt::kPasswordKey));
    EXPECT_EQ(keychain("12345"), std::nullopt);
}

TEST(PBAccountCryptUtilTest, ClearingForgetsBothCopiesAndKeepsTheName) {
    defaults().set(Crypt::kUserNameKey, "12345");
    ASSERT_TRUE(pf::sec::Keychain::setPassword("kept pw", Crypt::kPasswordService, "12345"));
    defaults().set(Crypt::kPasswordKey, *Crypt::encodeKeys("old pw"));
    Crypt::clearStoredAccountPassword();
    EXPECT_EQ(keychain("12345"), std::nullopt);
    EXPECT_FALSE(defaults().contains(Crypt::kPasswordKey));
    EXPECT_EQ(defaults().string(Crypt::kUserNameKey), "12345");
    EXPECT_EQ(Crypt::storedAccountPassword(), std::nullopt);
    Crypt::clearStoredAccountPassword();  // nothing left to clear
}

}  // namespace
