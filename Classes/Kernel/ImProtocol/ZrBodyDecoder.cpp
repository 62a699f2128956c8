#include "Classes/Kernel/ImProtocol/ZrBodyDecoder.h"

#include <exception>

#include "Classes/Kernel/ImProtocol/ZrBareCodec.h"
#include "Classes/Kernel/ImProtocol/ZrEncodeType.h"
#include "Classes/Kernel/ImProtocol/ZrFrameCipher.h"

ZrDecodeStatus ZrBodyDecoder::decode(const pf::Data& bytes, int32_t encryptType, marsk::KirazStructBase& s,
                                     const ZrPackEnvironment& env) {
    // Plain bytes are read where they lie.
    if (encryptType == ZrEncodeTypeNone) return read(bytes, s);
    return readDeciphered(ZrFrameCipher::decryptBuf(bytes, encryptType, env), s);
}

ZrDecodeStatus ZrBodyDecoder::readDeciphered(const std::optional<pf::Data>& plain, marsk::KirazStructBase& s) {
    if (!plain) {
        read(nullptr, 0, s);
        return ZrDecodeStatus::Undecryptable;
    }
    return read(*plain, s);
}

ZrDecodeStatus ZrBodyDecoder::read(const uint8_t* data, size_t length, marsk::KirazStructBase& s) {
    try {
        ZrBareCodec::decode(s, data, length);
        return ZrDecodeStatus::Ok;
    } catch (const std::exception&) {
        return ZrDecodeStatus::Malformed;
    }
}
