// Arbitrary bytes as a call datagram from the data server, and as the text of the incoming-call
// push. Whatever they are, the engine reads them without failing and posts at most one notice.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/Kernel/ImProtocol/ZrProtocolEngine.h"
#include "Platform/Core/NotificationCenter.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

int gPosts = 0;

ZrProtocolEngine& engine() {
    static ZrProtocolEngine* e = [] {
        useTemporaryHome();
        // Made apart from the shared instance, so no connection is opened; kept to the end.
        static auto* kept = new std::shared_ptr<ZrProtocolEngine>(std::make_shared<ZrProtocolEngine>());
        static auto* watcher = new std::shared_ptr<int>(std::make_shared<int>(0));
        pf::NotificationCenter::defaultCenter().addObserver(*watcher, "", nullptr, [](const pf::Notification& n) {
            if (n.name.rfind("kNotifyKey_", 0) == 0) ++gPosts;
        });
        return kept->get();
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    gPosts = 0;
    const pf::Data datagram(data, data + size);
    engine().unpackVoipUDPPacket(datagram, "127.0.0.1", 7000, "127.0.0.1", 7000);
    if (gPosts > 1) std::abort();
    gPosts = 0;
    engine().processSondePushPayload(size ? std::string(reinterpret_cast<const char*>(data), size) : std::string());
    if (gPosts > 1) std::abort();
    return 0;
}
