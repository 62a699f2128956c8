#pragma once
// The steps every decoder of the new protocol shares: decipher the bytes by the frame's
// encryption type, then read the structure's fields at the top level. Decode errors of the
// tagged format are caught here and reported as a status, never thrown.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Classes/Common/BaseLib/KirazStructBase.h"
#include "Classes/Kernel/ImProtocol/ZrDecodeStatus.h"
#include "Platform/Core/Data.h"

class ZrPackEnvironment;

class ZrBodyDecoder {
public:
    // Deciphers and reads. Bytes that do not decipher are read as no bytes, so the structure
    // still ends at its reset values, and the status says Undecryptable.
    static ZrDecodeStatus decode(const pf::Data& bytes, int32_t encryptType, marsk::KirazStructBase& s,
                                 const ZrPackEnvironment& env);
    // Reads what deciphering gave, in the same way; none reads as bytes that did not decipher.
    static ZrDecodeStatus readDeciphered(const std::optional<pf::Data>& plain, marsk::KirazStructBase& s);
    // Reads plain bytes, such as a payload carried inside an already deciphered body.
    static ZrDecodeStatus read(const uint8_t* data, size_t length, marsk::KirazStructBase& s);
    static ZrDecodeStatus read(const pf::Data& bytes, marsk::KirazStructBase& s) {
        return read(bytes.data(), bytes.size(), s);
    }
};
