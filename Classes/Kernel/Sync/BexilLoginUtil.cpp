#include "Classes/Kernel/Sync/BexilLoginUtil.h"

#include <cstring>

#include "Classes/Kernel/Sync/BexilStrndup.h"
#include "Classes/Kernel/Sync/BexilSyncmlCmd.h"
#include "Classes/Kernel/Sync/BexilTransportCrypt.h"

namespace {

void Hex(const uint8_t digest[16], char out[33]) {
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kDigits[digest[i] >> 4];
        out[2 * i + 1] = kDigits[digest[i] & 15];
    }
    out[32] = 0;
}

bool Empty(const char* s) { return !s || !*s; }

}  // namespace

int BexilLoginUtil::MakeLoginRequestPackgeMd5(const char* host, const char* account, const uint8_t* passwordMd5,
                                              const uint8_t* syncPasswordMd5, const char* verifyCode,
                                              const char* deviceId, const char* clientCode, const uint8_t* further,
                                              int furtherLen, uint32_t flags) {
    return MakeLoginRequestPackgeMd5(host, account, passwordMd5, syncPasswordMd5, verifyCode, deviceId, clientCode,
                                     further, furtherLen, nullptr, flags);
}

int BexilLoginUtil::MakeLoginRequestPackgeMd5(const char* host, const char* account, const uint8_t* passwordMd5,
                                              const uint8_t* syncPasswordMd5, const char* verifyCode,
                                              const char* deviceId, const char* clientCode, const uint8_t* further,
                                              int furtherLen, const char* credential, uint32_t flags) {
    if (Empty(account) || (!passwordMd5 && Empty(credential))) return KErrMissing;
    // A new login must not inherit the session of the last one when its reply names none.
    for (char** f : {&iSid, &iWapSid}) {
        delete[] *f;
        *f = nullptr;
    }
    iFlags = flags;
    int rc = iHost.Copy(host, host ? int(std::strlen(host)) : 0);
    if (!rc && iUrl.Length() == 0) rc = BexilTransportCrypt::MakeUrl(host, BexilTransportCrypt::EUrlLogin, flags, iUrl);
    if (rc) return rc;
    iPacket.SetLength(0);
    if (furtherLen < 0) furtherLen = 0;
    if ((rc = iPacket.Resize(furtherLen + 368))) return rc;
    char hex[33];
    rc = AppendValue(EVersion, "1");
    if (!rc) rc = AppendValue(EAccount, account);
    if (!rc && passwordMd5) {
        Hex(passwordMd5, hex);
        rc = AppendValue(EPasswordMd5, hex);
    }
    if (!rc && syncPasswordMd5) {
        Hex(syncPasswordMd5, hex);
        rc = AppendValue(ESyncPasswordMd5, hex);
    }
    if (!rc) rc = AppendValue(EClientCode, clientCode);
    if (!rc) rc = AppendValue(EDeviceId, deviceId);
    if (!rc) rc = AppendValue(EVerifyCode, verifyCode);
    if (!rc) rc = AppendValue(EExtra, further, furtherLen);
    if (!rc) rc = AppendValue(ECredential, credential);
    if (!rc) rc = AppendEnd();
    if (!rc) rc = BexilTransportCrypt::Encode(flags, iPacket);
    return rc;
}

bool BexilLoginUtil::IsSafeLoginUrl(const uint8_t* url, int len) const {
    static const char kScheme[] = "https://";
    const int scheme = int(sizeof kScheme) - 1;
    const int host = iHost.Length();
    if (host < 1 || len < scheme + host) return false;
    if (BexilDesC8::CompareF(url, scheme, reinterpret_cast<const uint8_t*>(kScheme), scheme) != 0) return false;
    if (BexilDesC8::CompareF(url + scheme, host, iHost.Ptr(), host) != 0) return false;
    // The host must end where the configured one does.
    if (len == scheme + host) return true;
    const uint8_t next = url[scheme + host];
    if (next != ':' && next != '/') return false;
    for (int i = 0; i < len; ++i)
        if (url[i] <= ' ' || url[i] >= 0x7F) return false;
    return true;
}

void BexilLoginUtil::Replace(char*& field, const uint8_t* value, int len) {
    char* copy = BexilStrndup(value, len);
    if (!copy) return;
    delete[] field;
    field = copy;
}

int BexilLoginUtil::SloveLoginResponPackge(uint8_t* reply, int len) {
    if (!reply || len < 0) return KNoResult;
    if (BexilTransportCrypt::Decode(iFlags, reply, len) != 0) return KNoResult;
    int result = KNoResult;
    int pos = 0;
    while (len - pos >= 4) {
        const uint32_t type = ReadBe32(reply + pos);
        if (type == 0 || len - pos < 8) break;
        const uint32_t n = ReadBe32(reply + pos + 4);
        if (n > uint32_t(len - pos - 8)) break;
        const uint8_t* value = reply + pos + 8;
        pos += 8 + int(n);
        if (n == 0) continue;
        switch (type) {
        case ELoginUrl:
            if (IsSafeLoginUrl(value, int(n))) iUrl.Copy(value, int(n));
            break;
        case EVerifyImageUrl: Replace(iVerifyImageUrl, value, int(n)); break;
        case ESid: Replace(iSid, value, int(n)); break;
        case EFurther: Replace(iFurther, value, int(n)); break;
        case EWapSid: Replace(iWapSid, value, int(n)); break;
        case EResult: result = int(AtoUi(value, int(n), 10)); break;
        default: break;
        }
    }
    return result;
}

void BexilLoginUtil::Clear() {
    for (char** f : {&iVerifyImageUrl, &iSid, &iFurther, &iWapSid}) {
        delete[] *f;
        *f = nullptr;
    }
    iUrl.SetLength(0);
    iPacket.SetLength(0);
}
