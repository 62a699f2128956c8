#include "Classes/Kernel/ImProtocol/OldProtocol/MicroBlog.h"

#include <exception>
#include <vector>

#include "Classes/Common/BaseLib/BexilTea.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Classes/Common/Extension/DataAdditions.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Platform/Core/Settings.h"

namespace ImProtocol::MicroBlog {

namespace {

using CharList = std::vector<char>;

// The inner map: a version-2 attribute map written on its own at tag 0.
class InnerMap : public drolv::UniAttribute {
public:
    CharList encode() {
        marsk::KirazOutputStream os;
        os.write(_data, 0);
        return CharList(os.getBuffer(), os.getBuffer() + os.getLength());
    }
    void decode(const CharList& bytes) {
        marsk::KirazInputStream is(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        _data.clear();
        is.read(_data, 0, true);
    }
};

std::string key() { return pf::Settings::string("MicroBlogTeaKey"); }

CharList teaEncrypt(const CharList& plain) {
    const std::string k = key();
    const int length = static_cast<int>(plain.size());
    CharList out(static_cast<size_t>(BexilTeaFindEncryptSize(length)));
    const int written = BexilTeaEncrypt(reinterpret_cast<const uint8_t*>(plain.data()), length,
                                        reinterpret_cast<const uint8_t*>(k.data()), static_cast<int>(k.size()),
                                        reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size()));
    out.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return out;
}

CharList teaDecrypt(const CharList& cipher) {
    const std::string k = key();
    CharList out(cipher.size());
    const int written = BexilTeaDecrypt(reinterpret_cast<const uint8_t*>(cipher.data()), static_cast<int>(cipher.size()),
                                        reinterpret_cast<const uint8_t*>(k.data()), static_cast<int>(k.size()),
                                        reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size()));
    // CharList that do not decipher read as no map, which the map reader refuses.
    out.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return out;
}

pf::Data request(Context& context, const char* function, InnerMap& inner) {
    drolv::UniPacket packet;
    PutContext(packet, context.microBlogCounter++);
    packet.funcName = function;
    packet.put("pellax", teaEncrypt(inner.encode()));
    std::string out;
    packet.encode(out);
    return pf::Data(out.begin(), out.end());
}

int32_t readLogin(Context& context, InnerMap& inner, Texts& texts) {
    int ret = 0;
    inner.get("ret", ret);
    switch (ret) {
    case 0: {
        std::string sid;
        inner.get("sid", sid);
        texts.message = sid;
        context.microBlogSid = sid;
        return kLoginOK;
    }
    case 101:
        inner.get("verifyKey", texts.message);
        inner.get("verifyUrl", texts.data);
        return kLoginNeedsVerify;
    default: break;
    }
    inner.get("errorstring", texts.message);
    if (ret == 203) return kLoginRefused203;
    if (ret == 209) return kLoginRefused209;
    if (ret == -100 || ret == -10) return kLoginError;
    return kLoginFailed;
}

int32_t readPost(InnerMap& inner, Texts& texts) {
    int ret = 0;
    inner.get("ret", ret);
    if (ret == 0) return kPostOK;
    inner.get("errorstring", texts.message);
    return kPostFailed;
}

int32_t readPicturePost(InnerMap& inner, Texts& texts) {
    int ret = 0;
    inner.get("ret", ret);
    if (ret == 0) return kPicturePostOK;
    if (ret == 1) {
        inner.get("picURL", texts.message);
        return kPicturePostAddress;
    }
    inner.get("errorstring", texts.message);
    return kPicturePostFailed;
}

}  // namespace

void PutContext(drolv::UniPacket& packet, int32_t requestId) {
    packet.servantName = "MicroBlogServer";
    packet.requestId = requestId;
    packet.put("imei", std::string("123456789012345"));
    packet.put("version", 0);
    const std::string licence = pf::Settings::string("MicroBlogLicence");
    packet.put("licence", CharList(licence.begin(), licence.end()));
    packet.put("Vell-UA", std::string("BRV_QF/878577&EY/588169&TJZ&329261&bx&LC&E0"));
}

pf::Data LoginRequest(Context& context, const std::string& account, const std::string& password) {
    InnerMap inner;
    inner.put("un", account);
    inner.put("pwd", DataAdditions::md5Hash(password));
    inner.put("codeType", char(0));
    return request(context, "login", inner);
}

pf::Data VerifyRequest(Context& context, const std::string& account, const std::string& verifyKey,
                       const std::string& verifyCode) {
    InnerMap inner;
    inner.put("un", account);
    inner.put("verifyKey", verifyKey);
    inner.put("verifyCode", verifyCode);
    inner.put("codeType", char(0));
    return request(context, "verifyCode", inner);
}

pf::Data TextPostRequest(Context& context, const std::string& text, const std::string& /*picUrl*/) {
    InnerMap inner;
    inner.put("sid", context.microBlogSid);
    inner.put("postType", char(0));
    inner.put("content", text);
    return request(context, "postMsg", inner);
}

pf::Data PicturePostRequest(Context& context, const std::string& text, int8_t picType, const pf::Data& picture) {
    InnerMap inner;
    inner.put("sid", context.microBlogSid);
    inner.put("content", text);
    inner.put("postType", char(0));
    inner.put("picType", static_cast<char>(picType));
    inner.put("picData", CharList(picture.begin(), picture.end()));
    return request(context, "postPicMsg", inner);
}

int32_t ParseResponse(Context& context, const uint8_t* body, size_t length, Texts& texts) {
    try {
        drolv::UniPacket packet;
        packet.decode(body, length);
        const std::string function = packet.funcName;
        CharList sealed;
        packet.get("pellax", sealed);
        InnerMap inner;
        inner.decode(teaDecrypt(sealed));
        if (function == "login" || function == "verifyCode") return readLogin(context, inner, texts);
        if (function == "postMsg") return readPost(inner, texts);
        if (function == "postPicMsg") return readPicturePost(inner, texts);
    } catch (const std::exception&) {
        // Short, undecodable or incomplete replies all count as unknown.
    }
    return kUnknown;
}

}  // namespace ImProtocol::MicroBlog
