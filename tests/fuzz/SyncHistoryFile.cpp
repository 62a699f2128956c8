// Arbitrary bytes as the stored history of backups and restores: whatever the file holds, the
// recorder answers or fails, each row it lists fills the history screen's cell, and a record
// is added and listed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"
#include "Classes/UI/Sync/VellOstrelLogTableViewCell.h"
#include "Classes/UI/Sync/VellOstrelLogViewController.h"
#include "tests/fuzz/support/FuzzHome.h"

namespace {

std::string historyPath() {
    static const std::string path = [] {
        useTemporaryHome();
        const auto dir = VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection();
        if (!dir) std::abort();
        return *dir + "/" + VellOstrelEngineLogRecorder::kFileName;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string path = historyPath();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    const std::string uin = "10001";
    VellOstrelEngineLogRecorder recorder;
    recorder.lastBackupTimeOnUIN(uin);
    recorder.checkUINBackupBefore(uin);
    recorder.checkUINRestoreBefore(uin);
    const auto rows = recorder.getAllRecordOnUIN(uin);
    if (!rows) return 0;
    for (const auto& row : *rows) {
        auto cell = VellOstrelLogTableViewCell::create();
        VellOstrelLogViewController::fillTableCellWithRow(*cell, row);
    }
    if (!rows->empty()) {
        const auto first = rows->front().find("LOG_DATE");
        if (first != rows->front().end()) recorder.deleteRecordOnUINDate(uin, first->second.toString());
    }
    // A damaged file that SQLite takes for sound may take a record it does not list again, so
    // only the answering is checked here.
    recorder.addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(uin, 0, 1, 2, 3, 4, 0);
    recorder.getAllRecordOnUIN(uin);
    return 0;
}
