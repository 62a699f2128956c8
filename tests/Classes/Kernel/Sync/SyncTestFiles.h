#pragma once
// Files of the sync tests: id map paths in the test's home and raw map files.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/Common/BaseLib/BexilPtrC.h"
#include "tests/support/TestEnvironment.h"

namespace synctest {

// A path in the test's home as the engine takes it.
class MapPath {
public:
    explicit MapPath(const std::string& name = "10001.map") : iUtf8(testsupport::homePath() + "/" + name) {
        for (char c : iUtf8) iUtf16 += char16_t(uint8_t(c));
    }
    BexilPtrC<char16_t> Des() const { return BexilPtrC<char16_t>(iUtf16.data(), int(iUtf16.size())); }
    const std::string& Utf8() const { return iUtf8; }

private:
    std::string iUtf8;
    std::u16string iUtf16;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline std::string Le32(uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
// A map file header: version 5, contacts, the mode and failed flag of the session that wrote
// it, the anchor and the count.
inline std::string MapHeader(uint32_t anchor, uint32_t count, uint8_t version = 5, uint8_t mode = 200,
                             bool failed = false) {
    std::string h{char(version), 1, char(mode), 0};
    h += Le32(anchor) + Le32(failed ? 1 : 0) + Le32(count) + Le32(1700000000) + std::string(12, '\0');
    return h;
}
inline std::string MapRecord(const std::string& id, uint32_t checksum, uint8_t status) {
    return Le32(uint32_t(id.size())) + Le32(checksum) + std::string(1, char(status)) + id;
}
inline std::string MapEnd() { return std::string(16, '\0'); }

}  // namespace synctest
