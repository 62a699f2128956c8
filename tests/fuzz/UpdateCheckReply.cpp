// Reads arbitrary bytes as the update check's reply: as the body that arrives, and as the plain
// packet inside a well-enciphered body. A reply that reads is taken in, and the kept link is
// the one it offered.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Kernel/Sync/VellOstrelCommonFunction.h"
#include "Classes/UI/Sync/VellOstrelSecureUtil.h"
#include "Classes/UI/Sync/VellOstrelUpdateResult.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void takeIn(const std::optional<pf::Data>& reply) {
    if (!reply) return;
    const auto result = VellOstrelSecureUtil::ParseGetUpdateV2(*reply);
    check(result != nullptr);
    check(result->iUpateValue >= 0 && result->iUpateValue <= 3);
    if (!VellOstrelSecureUtil::CheckResult(*result)) return;
    const auto url = VellOstrelSecureUtil::GetLastUpdateUrl();
    check(result->iUrl.empty() ? !url : url == result->iUrl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool home = (useTemporaryHome(), true);
    (void)home;
    if (size > (1u << 16)) return 0;
    const pf::Data bytes(data, data + size);
    takeIn(bytes);
    takeIn(VellOstrelCommonFunction::TeaDecrypt(bytes));
    if (size > 0) takeIn(VellOstrelCommonFunction::TeaDecrypt(VellOstrelCommonFunction::TeaEncryptAndLength(data, int(size))));
    return 0;
}
