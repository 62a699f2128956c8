#include "Classes/Kernel/Sync/PBAccountCryptUtil.h"

#include "Classes/Common/BaseLib/DataTea.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Settings.h"
#include "Platform/Core/UserDefaults.h"
#include "Platform/Security/Keychain.h"

namespace {

std::string cipherKey() { return pf::Settings::string("VellOstrelAccountPasswordKey"); }

std::optional<std::string> storedName() {
    const pf::Value name = pf::UserDefaults::standard().object(PBAccountCryptUtil::kUserNameKey);
    if (!name.isString() || name.asString().empty()) return std::nullopt;
    return name.asString();
}

}  // namespace

std::optional<pf::Data> PBAccountCryptUtil::encodeKeys(const pf::Value& password) {
    if (!password.isString()) return std::nullopt;
    const std::string& text = password.asString();
    return TeaEncryptWithPaserString(pf::Data(text.begin(), text.end()), cipherKey());
}

std::optional<std::string> PBAccountCryptUtil::decodeKeys(const pf::Value& enciphered) {
    if (!enciphered.isData()) return std::nullopt;
    auto plain = TeaDecryptWithPaserString(enciphered.asData(), cipherKey());
    if (!plain || plain->empty()) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::optional<std::string> PBAccountCryptUtil::storedAccountPassword() {
    const auto name = storedName();
    if (!name) return std::nullopt;
    auto& defaults = pf::UserDefaults::standard();
    auto kept = pf::sec::Keychain::passwordForService(kPasswordService, *name);
    if (kept && kept->empty()) kept.reset();
    const pf::Value older = defaults.object(kPasswordKey);
    if (older.isNull()) return kept;
    if (!kept) {
        kept = decodeKeys(older);
        // An older copy that does not decipher stays where it is: it may need another key.
        if (!kept) return std::nullopt;
        if (!pf::sec::Keychain::setPassword(*kept, kPasswordService, *name)) {
            pf::log::warn("the cloud-store account password could not be moved to the keychain");
            return kept;
        }
    }
    defaults.remove(kPasswordKey);
    defaults.synchronize();
    return kept;
}

void PBAccountCryptUtil::clearStoredAccountPassword() {
    if (const auto name = storedName()) pf::sec::Keychain::deletePassword(kPasswordService, *name);
    auto& defaults = pf::UserDefaults::standard();
    defaults.remove(kPasswordKey);
    defaults.synchronize();
}
