// The cloud store's account-call replies on arbitrary bytes: every reader on the plain
// packet, and again after the body decipher as the login model hands them on.
#include <cstddef>
#include <cstdint>

#include "Classes/Kernel/Sync/DrolvSyncUtil.h"
#include "Classes/Kernel/Sync/MapFileSyncUtil.h"
#include "Classes/Kernel/Sync/MobileLoginUtil.h"
#include "Platform/Core/Data.h"

namespace {

int ReadAll(const std::optional<pf::Data>& bytes) {
    int sink = DrolvSyncUtil::ParseLoginStatusResponse(bytes) + DrolvSyncUtil::ParseQueryOstrelPasswordResponse(bytes) +
               DrolvSyncUtil::ParseSetOstrelPasswordResponse(bytes) +
               MobileLoginUtil::parseMobileRegisterResponseWithData(bytes) +
               MobileLoginUtil::parseMobileVerifyResponseWithData(bytes) +
               MapFileSyncUtil::parseMapFileSyncUploadResponseWithData(bytes);
    if (const auto login = MobileLoginUtil::parseLoginKeyResponseWithData(bytes)) sink += int(login->size());
    if (const auto file = MapFileSyncUtil::parseMapFileSyncDownloadResponseWithData(bytes)) sink += int(file->size());
    return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const pf::Data bytes(data, data + size);
    volatile int sink = ReadAll(bytes);
    sink = sink + ReadAll(MobileLoginUtil::decodeResponseData(bytes));
    return 0;
}
