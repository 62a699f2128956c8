#pragma once
// The cipher of new-protocol frames: each encryption type names the key that its head and
// body are enciphered with.
#include <optional>
#include <string>

#include "Platform/Core/Data.h"

class ZrPackEnvironment;

class ZrFrameCipher {
public:
    // The bytes enciphered under the type; none for a type outside 0 to 3, which is refused
    // rather than sent in clear.
    static std::optional<pf::Data> encryptPack(const pf::Data& bytes, int32_t encodeType, const ZrPackEnvironment& env);
    // A frame's head and body enciphered under the type, as encryptPack does each, side by side;
    // false, and nothing written, where encryptPack would give none for either.
    static bool encryptPair(const pf::Data& head, const pf::Data& body, int32_t encodeType,
                            const ZrPackEnvironment& env, pf::Data& sealedHead, pf::Data& sealedBody);
    // The bytes deciphered under the type; none for a type other than 0, 1 and 2.
    static std::optional<pf::Data> decryptBuf(const pf::Data& bytes, int32_t encryptType, const ZrPackEnvironment& env);
    // A frame's head and body deciphered side by side, each as decryptBuf gives it.
    static void decryptPair(const pf::Data& head, const pf::Data& body, int32_t encryptType,
                            const ZrPackEnvironment& env, std::optional<pf::Data>& plainHead,
                            std::optional<pf::Data>& plainBody);

private:
    // The account key when it is one the cipher takes (16 bytes), else the default key.
    static std::string accountKey(const ZrPackEnvironment& env);
    // The key of a deciphering type (1 or 2); none for any other type.
    static std::optional<std::string> openingKey(int32_t encryptType, const ZrPackEnvironment& env);
    // The key of an enciphering type (1 to 3); none for any other type.
    static std::optional<std::string> sealingKey(int32_t encodeType, const ZrPackEnvironment& env);
};
