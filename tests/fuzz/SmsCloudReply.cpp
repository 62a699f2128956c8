// Reads arbitrary bytes as both template cloud replies: as the body that arrives, and as the
// plain packet inside a well-enciphered body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Common/BaseLib/BodyCipher.h"
#include "Classes/Kernel/Tools/NvCloudMessageUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pf::Data bytes(data, data + size);
    NvCloudMessageUtil::responseDataForSmsCategory(bytes);
    NvCloudMessageUtil::responseDataForSmsContent(bytes);
    std::string cipher;
    int cipherLen = 0;
    DoEncrypt(std::string(bytes.begin(), bytes.end()), int(size), cipher, cipherLen);
    if (cipherLen > 0) {
        const pf::Data body(cipher.begin(), cipher.begin() + cipherLen);
        NvCloudMessageUtil::responseDataForSmsCategory(body);
        NvCloudMessageUtil::responseDataForSmsContent(body);
    }
    return 0;
}
