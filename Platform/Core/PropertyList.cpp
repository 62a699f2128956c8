#include "Platform/Core/PropertyList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <plist/plist.h>

#include "Platform/Core/Files.h"
#include "Platform/Core/Text.h"

namespace pf {
namespace {

constexpr double kEpoch2001 = 978307200.0;  // 2001-01-01 in seconds since 1970
constexpr int kMaxDepth = 256;

struct PlistDeleter {
    void operator()(void* p) const { plist_free(plist_t(p)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
    void operator()(char* p) const { std::free(p); }
};
using MallocString = std::unique_ptr<char, MallocDeleter>;

// A damaged file's text can hold bytes that are no UTF-8: they read as U+FFFD, as a write of the
// value would store them, so what reads is what is written back.
std::string validText(std::string text) {
    if (Text::isValidUtf8(text)) return text;
    std::string clean;
    for (size_t pos = 0; pos < text.size();) Text::append(clean, Text::decode(text, pos));
    return clean;
}

bool fail(Error* error, int code, const std::string& what) {
    if (error) *error = Error(PropertyList::kErrorDomain, code, {{Error::kDescriptionKey, what}});
    return false;
}

uint64_t readBigEndian(const uint8_t* p, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | p[i];
    return v;
}

// libplist aborts on a binary string holding a NUL (its key accessor asserts), so such
// input is refused before it is handed over. Returns false on a string with a NUL; anything
// else malformed is left to libplist to reject.
bool binaryStringsAreClean(const Data& b) {
    if (b.size() < 40 || std::memcmp(b.data(), "bplist", 6) != 0) return true;
    const uint8_t* trailer = b.data() + b.size() - 32;
    size_t offsetSize = trailer[6];
    uint64_t count = readBigEndian(trailer + 8, 8);
    uint64_t tableAt = readBigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || tableAt >= b.size() || count > (b.size() - tableAt) / offsetSize)
        return true;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t at = readBigEndian(b.data() + tableAt + i * offsetSize, offsetSize);
        if (at >= b.size()) continue;
        uint8_t marker = b[at];
        uint8_t kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;
        uint64_t length = marker & 0x0F;
        uint64_t start = at + 1;
        if (length == 0x0F) {
            if (start >= b.size() || (b[start] >> 4) != 0x1) continue;
            size_t width = size_t(1) << (b[start] & 0x0F);
            if (width > 8 || start + 1 + width > b.size()) continue;
            length = readBigEndian(b.data() + start + 1, width);
            start += 1 + width;
        }
        uint64_t unit = kind == 0x6 ? 2 : 1;
        if (start > b.size() || length > (b.size() - start) / unit) continue;
        for (uint64_t k = 0; k < length; ++k) {
            bool nul = unit == 1 ? b[start + k] == 0 : (b[start + 2 * k] == 0 && b[start + 2 * k + 1] == 0);
            if (nul) return false;
        }
    }
    return true;
}

bool toValue(plist_t node, int depth, Value& out, Error* error) {
    if (depth > kMaxDepth) return fail(error, PropertyList::kMalformed, "property list nested too deeply");
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT:
    case PLIST_UID: {
        uint64_t u = 0;
        if (plist_get_node_type(node) == PLIST_UID) plist_get_uid_val(node, &u);
        else plist_get_uint_val(node, &u);
        out = Value(int64_t(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_STRING: {
        // The pointer form: the copying one asserts on a string with an embedded NUL.
        uint64_t n = 0;
        const char* s = plist_get_string_ptr(node, &n);
        out = Value(validText(s ? std::string(s, size_t(n)) : std::string()));
        return true;
    }
    case PLIST_DATA: {
        uint64_t n = 0;
        const char* d = plist_get_data_ptr(node, &n);
        out = Value(d ? Data(d, d + n) : Data());
        return true;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        out = Value(Date{kEpoch2001 + double(sec) + double(usec) / 1e6});
        return true;
    }
    case PLIST_ARRAY: {
        Array a;
        uint32_t n = plist_array_get_size(node);
        a.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            Value v;
            plist_t item = plist_array_get_item(node, i);
            if (!item || !toValue(item, depth + 1, v, error)) return item ? false : fail(error, PropertyList::kMalformed, "bad array");
            a.push_back(std::move(v));
        }
        out = Value(std::move(a));
        return true;
    }
    case PLIST_DICT: {
        Dict d;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        bool ok = true;
        while (it) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            MallocString hold(key);
            if (!item) break;
            Value v;
            if (!toValue(item, depth + 1, v, error)) {
                ok = false;
                break;
            }
            d[validText(key ? key : "")] = std::move(v);
        }
        std::free(it);
        if (!ok) return false;
        out = Value(std::move(d));
        return true;
    }
    default:
        return fail(error, PropertyList::kMalformed, "unknown property-list node");
    }
}

plist_t fromValue(const Value& v, int depth, Error* error) {
    if (depth > kMaxDepth) {
        fail(error, PropertyList::kUnsupportedValue, "value nested too deeply");
        return nullptr;
    }
    switch (v.kind()) {
    case Value::Kind::Bool: return plist_new_bool(v.asBool());
    case Value::Kind::Int: return plist_new_uint(uint64_t(v.asInt()));
    case Value::Kind::Double: return plist_new_real(v.asDouble());
    case Value::Kind::String: return plist_new_string(v.asString().c_str());
    case Value::Kind::Data: {
        const Data& d = v.asData();
        return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    case Value::Kind::Date: {
        double rel = v.asDate().seconds - kEpoch2001;
        double whole = std::floor(rel);
        if (!(whole >= double(std::numeric_limits<int32_t>::min()) && whole <= double(std::numeric_limits<int32_t>::max()))) {
            fail(error, PropertyList::kUnsupportedValue, "date out of range");
            return nullptr;
        }
        int32_t usec = int32_t(std::lround((rel - whole) * 1e6));
        int32_t sec = int32_t(whole);
        if (usec >= 1000000) {
            usec -= 1000000;
            if (sec == std::numeric_limits<int32_t>::max()) usec = 999999;
            else ++sec;
        }
        return plist_new_date(sec, usec);
    }
    case Value::Kind::Array: {
        PlistPtr a(plist_new_array());
        for (const Value& item : v.asArray()) {
            plist_t p = fromValue(item, depth + 1, error);
            if (!p) return nullptr;
            plist_array_append_item(a.get(), p);
        }
        return a.release();
    }
    case Value::Kind::Dict: {
        PlistPtr d(plist_new_dict());
        for (const auto& [key, item] : v.asDict()) {
            plist_t p = fromValue(item, depth + 1, error);
            if (!p) return nullptr;
            plist_dict_set_item(d.get(), key.c_str(), p);
        }
        return d.release();
    }
    case Value::Kind::Null:
    case Value::Kind::Object:
        break;
    }
    fail(error, PropertyList::kUnsupportedValue, "value has no property-list form: " + v.description());
    return nullptr;
}

}  // namespace

std::optional<Value> PropertyList::parse(const Data& bytes, Error* error) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        fail(error, kMalformed, "empty or oversized property list");
        return std::nullopt;
    }
    if (!binaryStringsAreClean(bytes)) {
        fail(error, kMalformed, "property list string holds a NUL");
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), uint32_t(bytes.size()), &root);
    PlistPtr hold(root);
    if (!root) {
        fail(error, kMalformed, "malformed property list");
        return std::nullopt;
    }
    Value v;
    if (!toValue(root, 0, v, error)) return std::nullopt;
    return v;
}

std::optional<Data> PropertyList::serialize(const Value& value, Format format, Error* error) {
    PlistPtr root(fromValue(value, 0, error));
    if (!root) return std::nullopt;
    char* out = nullptr;
    uint32_t length = 0;
    if (format == Format::Xml) plist_to_xml(root.get(), &out, &length);
    else plist_to_bin(root.get(), &out, &length);
    if (!out) {
        fail(error, kUnsupportedValue, "property list could not be written");
        return std::nullopt;
    }
    Data data(out, out + length);
    if (format == Format::Xml) plist_to_xml_free(out);
    else plist_to_bin_free(out);
    return data;
}

std::optional<Value> PropertyList::readFile(const std::string& path, Error* error) {
    Error ioError;
    auto bytes = Files::read(path, &ioError);
    if (!bytes) {
        fail(error, kFile, ioError.localizedDescription());
        return std::nullopt;
    }
    return parse(*bytes, error);
}

bool PropertyList::writeFile(const std::string& path, const Value& value, Format format, Error* error) {
    auto bytes = serialize(value, format, error);
    if (!bytes) return false;
    Error ioError;
    if (!Files::writeAtomically(path, *bytes, &ioError)) return fail(error, kFile, ioError.localizedDescription());
    return true;
}

}  // namespace pf
