// Arbitrary text as the extra push payload: Base64 of a tagged record whose kind 2 announces a
// subscription. Whatever the text, the engine reads it without failing and posts at most once.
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
        pf::NotificationCenter::defaultCenter().addObserver(*watcher, "kNotifyKey_Subscribe", nullptr,
                                                            [](const pf::Notification&) { ++gPosts; });
        return kept->get();
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    gPosts = 0;
    engine().processExPushPayload(size ? std::string(reinterpret_cast<const char*>(data), size) : std::string());
    if (gPosts > 1) std::abort();
    return 0;
}
