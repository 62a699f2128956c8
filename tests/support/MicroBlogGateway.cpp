#include "tests/support/MicroBlogGateway.h"

#include <vector>

#include "Classes/Common/BaseLib/BexilTea.h"
#include "Classes/Common/BaseLib/UniPacket.h"
#include "Platform/Core/Settings.h"

namespace testsupport {

namespace {

using CharList = std::vector<char>;

class Attributes : public drolv::UniAttribute {
public:
    CharList encode() {
        marsk::KirazOutputStream os;
        os.write(_data, 0);
        return CharList(os.getBuffer(), os.getBuffer() + os.getLength());
    }
    void decode(const CharList& bytes) {
        marsk::KirazInputStream is(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        is.read(_data, 0, true);
    }
    const auto& entries() const { return _data; }
};

CharList tea(const CharList& in, const std::string& key, bool encrypt) {
    CharList out(encrypt ? size_t(BexilTeaFindEncryptSize(int(in.size()))) : in.size());
    const auto* k = reinterpret_cast<const uint8_t*>(key.data());
    const auto* src = reinterpret_cast<const uint8_t*>(in.data());
    auto* dst = reinterpret_cast<uint8_t*>(out.data());
    const int n = encrypt ? BexilTeaEncrypt(src, int(in.size()), k, int(key.size()), dst, int(out.size()))
                          : BexilTeaDecrypt(src, int(in.size()), k, int(key.size()), dst, int(out.size()));
    out.resize(n < 0 ? 0 : size_t(n));
    return out;
}

std::string key() { return pf::Settings::string("MicroBlogTeaKey"); }

}  // namespace

MicroBlogGateway::Request MicroBlogGateway::read(const pf::Data& body) {
    Request r;
    drolv::UniPacket packet;
    packet.decode(body.data(), body.size());
    r.lengthField = uint32_t(body.at(0)) << 24 | uint32_t(body.at(1)) << 16 | uint32_t(body.at(2)) << 8 | body.at(3);
    r.servant = packet.servantName;
    r.function = packet.funcName;
    r.requestId = packet.requestId;
    packet.get("imei", r.imei);
    packet.get("Vell-UA", r.userAgent);
    packet.get("version", r.version);
    CharList licence, sealed;
    packet.get("licence", licence);
    r.licence.assign(licence.begin(), licence.end());
    packet.get("pellax", sealed);
    Attributes inner;
    inner.decode(tea(sealed, key(), false));
    for (const auto& [name, typed] : inner.entries()) {
        const std::string& type = typed.begin()->first;
        if (type == "string") {
            std::string s;
            inner.get(name, s);
            r.inner[name] = s;
        } else if (type == "char") {
            char c = 0;
            inner.get(name, c);
            r.inner[name] = std::to_string(int(c));
        } else if (type == "list<char>") {
            CharList b;
            inner.get(name, b);
            r.inner[name] = std::string(b.begin(), b.end());
        }
    }
    return r;
}

pf::Data MicroBlogGateway::reply(const std::string& function, const Map& values, std::optional<std::string> k) {
    Attributes inner;
    for (const auto& [name, value] : values) {
        if (const int* i = std::get_if<int>(&value)) inner.put(name, *i);
        else if (const std::string* s = std::get_if<std::string>(&value)) inner.put(name, *s);
        else if (const char* c = std::get_if<char>(&value)) inner.put(name, *c);
        else {
            const pf::Data& d = std::get<pf::Data>(value);
            inner.put(name, CharList(d.begin(), d.end()));
        }
    }
    drolv::UniPacket packet;
    packet.servantName = "MicroBlogServer";
    packet.funcName = function;
    packet.put("pellax", tea(inner.encode(), k.value_or(key()), true));
    std::string out;
    packet.encode(out);
    return pf::Data(out.begin(), out.end());
}

}  // namespace testsupport
