#include "Classes/Kernel/Sync/VellOstrelAccountPacket.h"

#include <cstdint>

#include "Classes/Common/BaseLib/BexilMd5.h"
#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"

std::optional<pf::Data> VellOstrelEncipheredPacket(drolv::UniPacket& packet) {
    // encode() writes the length word itself; nothing is added in front.
    std::string plain;
    packet.encode(plain);
    auto body = VellOstrelCommonFunction::TeaEncryptAndLength(reinterpret_cast<const uint8_t*>(plain.data()),
                                                              int(plain.size()));
    if (!body || body->empty()) return std::nullopt;
    return body;
}

std::string VellOstrelMd5Hex(const std::string& text) {
    uint8_t digest[16];
    Md5Digest(text.data(), text.size(), digest);
    char hex[33];
    MD5ToHexString(digest, 16, hex);
    return std::string(hex, 32);
}
