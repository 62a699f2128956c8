// Arbitrary bytes as the item list of an older client message. The first byte picks the
// reader: even the rich message, odd the streamed voice clip part. Clip parts stay kept
// between inputs, as they do between messages; completed clips go to a folder of their own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/Singletons.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

ZrProtocolEngine& engine() {
    static ZrProtocolEngine* e = [] {
        useTemporaryHome();
        auto& made = ZrProtocolEngine::GetInstance();
        std::atexit([] { pf::Singletons::reset(); });
        return &made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16)) return 0;
    const pf::Data items(data + 1, data + size);
    if (data[0] % 2 == 0) {
        pf::Value out;
        const int8_t code = engine().PaserRichMsgTo(items, out);
        if (code == 8 && !out.isString()) __builtin_trap();
    } else {
        std::string name;
        int32_t clip = 0;
        const int8_t code = engine().PaserPttStreamToSvrid(items, name, clip);
        if (code == 8 && name.empty()) __builtin_trap();
    }
    return 0;
}
