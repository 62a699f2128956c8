#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"

#include <utility>

#include "Classes/Common/BaseLib/BexilTea.h"
#include "Classes/Common/BaseLib/DataTea.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrPackEnvironment.h"

std::string ZrFrameCipher::accountKey(const ZrPackEnvironment& env) {
    // The cipher takes a key only when it is exactly 16 bytes; any other account key would
    // silently encrypt under a zero key, so the default key stands in for it.
    auto pwd = env.pwd();
    return pwd && pwd->size() == 16 ? std::move(*pwd) : env.defaultKey();
}

std::optional<std::string> ZrFrameCipher::sealingKey(int32_t encodeType, const ZrPackEnvironment& env) {
    switch (encodeType) {
    case ZrEncodeTypeDefault: return env.defaultKey();
    case ZrEncodeTypeAccount: return accountKey(env);
    case ZrEncodeTypeFixed: return env.fixedKey();
    default: return std::nullopt;
    }
}

std::optional<pf::Data> ZrFrameCipher::encryptPack(const pf::Data& bytes, int32_t encodeType,
                                                   const ZrPackEnvironment& env) {
    if (encodeType == ZrEncodeTypeNone) return bytes;
    const auto key = sealingKey(encodeType, env);
    if (!key) return std::nullopt;
    return TeaEncryptWithPaserString(bytes, *key);
}

bool ZrFrameCipher::encryptPair(const pf::Data& head, const pf::Data& body, int32_t encodeType,
                                const ZrPackEnvironment& env, pf::Data& sealedHead, pf::Data& sealedBody) {
    if (encodeType == ZrEncodeTypeNone) {
        sealedHead = head;
        sealedBody = body;
        return true;
    }
    const auto key = sealingKey(encodeType, env);
    // The cipher takes only 16-byte keys, as encryptPack's does.
    if (!key || key->size() != 16) return false;
    sealedHead.resize(size_t(BexilTeaFindEncryptSize(static_cast<int>(head.size()))));
    sealedBody.resize(size_t(BexilTeaFindEncryptSize(static_cast<int>(body.size()))));
    bexil_tea::encryptPair(head.data(), static_cast<int>(head.size()), sealedHead.data(), body.data(),
                           static_cast<int>(body.size()), sealedBody.data(),
                           reinterpret_cast<const uint8_t*>(key->data()));
    return true;
}

std::optional<std::string> ZrFrameCipher::openingKey(int32_t encryptType, const ZrPackEnvironment& env) {
    switch (encryptType) {
    case ZrEncodeTypeDefault: return env.defaultKey();
    case ZrEncodeTypeAccount: return accountKey(env);
    default: return std::nullopt;
    }
}

std::optional<pf::Data> ZrFrameCipher::decryptBuf(const pf::Data& bytes, int32_t encryptType,
                                                  const ZrPackEnvironment& env) {
    if (encryptType == ZrEncodeTypeNone) return bytes;
    const auto key = openingKey(encryptType, env);
    if (!key) return std::nullopt;
    return TeaDecryptWithPaserString(bytes, *key);
}

void ZrFrameCipher::decryptPair(const pf::Data& head, const pf::Data& body, int32_t encryptType,
                                const ZrPackEnvironment& env, std::optional<pf::Data>& plainHead,
                                std::optional<pf::Data>& plainBody) {
    if (encryptType == ZrEncodeTypeNone) {
        plainHead = head;
        plainBody = body;
        return;
    }
    const auto key = openingKey(encryptType, env);
    // The cipher takes only 16-byte keys, as decryptBuf's does.
    if (!key || key->size() != 16) {
        plainHead.reset();
        plainBody.reset();
        return;
    }
    // Buffers already there are written over, so a caller may keep one across frames.
    pf::Data& h = plainHead ? *plainHead : plainHead.emplace();
    pf::Data& b = plainBody ? *plainBody : plainBody.emplace();
    h.resize(head.size());
    b.resize(body.size());
    int headLen = 0, bodyLen = 0;
    bexil_tea::decryptPair(head.data(), static_cast<int>(head.size()), h.data(), static_cast<int>(h.size()), headLen,
                           body.data(), static_cast<int>(body.size()), b.data(), static_cast<int>(b.size()), bodyLen,
                           reinterpret_cast<const uint8_t*>(key->data()));
    if (headLen >= 0)
        h.resize(size_t(headLen));
    else
        plainHead.reset();
    if (bodyLen >= 0)
        b.resize(size_t(bodyLen));
    else
        plainBody.reset();
}
