#include "Classes/UI/Sync/VellOstrelUserInfo.h"

#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"

namespace {

constexpr const char* kAccountKey = "_account";
constexpr const char* kAreaCodeKey = "_areacode";
constexpr const char* kMobileKey = "ismobileaccount";
constexpr const char* kLegacySIDKey = "ostrelsid";

}  // namespace

void VellOstrelUserInfo::registerClass() { pf::KeyedUnarchiver::registerClass<VellOstrelUserInfo>(kClassName); }

void VellOstrelUserInfo::encodeWithCoder(pf::KeyedArchiver& coder) const {
    encodeValueForKeyWithCoder(account, kAccountKey, coder);
    encodeValueForKeyWithCoder(areaCode, kAreaCodeKey, coder);
    coder.encode(kMobileKey, isMobileAccount);
}

bool VellOstrelUserInfo::initWithCoder(const pf::KeyedUnarchiver& coder) {
    account = decodeValueForKeyWithCoder(kAccountKey, coder);
    areaCode = decodeValueForKeyWithCoder(kAreaCodeKey, coder);
    isMobileAccount = coder.decodeBool(kMobileKey);
    legacySID = decodeValueForKeyWithCoder(kLegacySIDKey, coder);
    return true;
}

void VellOstrelUserInfo::encodeValueForKeyWithCoder(const std::optional<std::string>& value, const std::string& key,
                                                    pf::KeyedArchiver& coder) {
    if (!value || value->empty()) return;
    const auto cipher = VellOstrelCommonFunction::TeaEncryptAndLength(
        reinterpret_cast<const uint8_t*>(value->data()), int(value->size()));
    if (cipher && !cipher->empty()) coder.encode(key, *cipher);
}

std::optional<std::string> VellOstrelUserInfo::decodeValueForKeyWithCoder(const std::string& key,
                                                                          const pf::KeyedUnarchiver& coder) {
    const pf::Value stored = coder.decode(key);
    if (!stored.isData()) return std::nullopt;
    const auto plain = VellOstrelCommonFunction::TeaDecrypt(stored.asData());
    if (!plain || plain->empty()) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}
