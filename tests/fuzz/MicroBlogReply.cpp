// Arbitrary bytes as a microblog gateway reply: read without failing, into a known result code.
#include <cstdint>
#include <cstdlib>

#include "Classes/Kernel/ImProtocol/OldProtocol/Context.h"
#include "Classes/Kernel/ImProtocol/OldProtocol/MicroBlog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    static ImProtocol::Context context;
    ImProtocol::MicroBlog::Texts texts;
    const int32_t code = ImProtocol::MicroBlog::ParseResponse(context, data, size, texts);
    if (code < 256 || code > 269 || code == 267 || code == 268) std::abort();
    return 0;
}
