// Reads arbitrary bytes as the banner reply: as the body that arrives, and as the plain packet
// inside a well-enciphered body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Kernel/Tools/CPushBannarUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pf::Data bytes(data, data + size);
    CPushBannarUtil::unpackagePushBannarData(bytes);
    std::string cipher;
    int cipherLen = 0;
    DoEncrypt(std::string(bytes.begin(), bytes.end()), int(size), cipher, cipherLen);
    if (cipherLen > 0) CPushBannarUtil::unpackagePushBannarData(pf::Data(cipher.begin(), cipher.begin() + cipherLen));
    return 0;
}
