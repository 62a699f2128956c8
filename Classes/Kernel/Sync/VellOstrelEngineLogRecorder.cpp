#include "Classes/Kernel/Sync/VellOstrelEngineLogRecorder.h"

#include "Classes/Kernel/Sync/VellOstrelEngineConfigUtil.h"
#include "Platform/Core/DateFormatter.h"
#include "Platform/Core/Singletons.h"

namespace {

const char kCreate[] =
    "CREATE TABLE VellSyncLog (LOG_DATE TIMESTAMP NOT NULL, LOG_UIN TEXT NOT NULL, LOG_STATE INTEGER, "
    "LOG_FLUX INTEGER, LOG_ADD INTEGER, LOG_DELETE INTEGER, LOG_MODIFY INTEGER, LOG_FAILD INTEGER);";

}  // namespace

VellOstrelEngineLogRecorder::VellOstrelEngineLogRecorder() {
    const auto dir = VellOstrelEngineConfigUtil::defaultConfigUtil().saveDirection();
    if (!dir) return;
    db_ = std::make_shared<VellOstrelEngineSQLiter>(*dir + "/" + kFileName);
    const auto found =
        db_->executeQueryArgs("SELECT COUNT(*) FROM sqlite_master where type='table' and name=?;", std::string(kTable));
    if (found && !found->empty() && (*found)[0]["COUNT(*)"].toInt() == 0) db_->executeNonQuery(kCreate);
}

VellOstrelEngineLogRecorder& VellOstrelEngineLogRecorder::sharedInstance() {
    return pf::Singletons::get<VellOstrelEngineLogRecorder>();
}

bool VellOstrelEngineLogRecorder::addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(
    const std::string& uin, int state, int totalFlux, int addCount, int deleteCount, int modifyCount,
    int faildCount) {
    if (!db_) return false;
    return db_->executeNonQueryArgs("INSERT INTO VellSyncLog VALUES (datetime('now','localtime'), ?, ?, ?, ?, ?, ?, ?);",
                                uin, state, totalFlux, addCount, deleteCount, modifyCount, faildCount);
}

std::optional<std::vector<pf::Dict>> VellOstrelEngineLogRecorder::getAllRecordOnUIN(const std::optional<std::string>& uin) {
    if (!db_ || !uin) return std::nullopt;
    // rowid breaks ties within one second: the later insert first.
    return db_->executeQueryArgs("SELECT * FROM VellSyncLog WHERE LOG_UIN = ? ORDER BY LOG_DATE DESC, rowid DESC;", *uin);
}

std::optional<pf::Date> VellOstrelEngineLogRecorder::lastBackupTimeOnUIN(const std::optional<std::string>& uin) {
    if (!db_ || !uin) return std::nullopt;
    const auto rows = db_->executeQueryArgs(
        "SELECT LOG_DATE FROM VellSyncLog WHERE LOG_UIN = ? AND LOG_STATE = 0 ORDER BY LOG_DATE DESC LIMIT 1;", *uin);
    if (!rows || rows->empty()) return std::nullopt;
    const auto seconds =
        pf::DateFormatter("yyyy-MM-dd HH:mm:ss", pf::TimeZone::system()).parse((*rows)[0]["LOG_DATE"].toString());
    if (!seconds) return std::nullopt;
    return pf::Date{*seconds};
}

bool VellOstrelEngineLogRecorder::deleteRecordOnUINDate(const std::optional<std::string>& uin,
                                                        const std::optional<std::string>& date) {
    if (!date) return true;
    if (!db_ || !uin) return false;
    return db_->executeNonQueryArgs(
        "DELETE FROM VellSyncLog WHERE rowid IN (SELECT rowid FROM VellSyncLog WHERE LOG_DATE = ? AND LOG_UIN = ? "
        "ORDER BY rowid DESC LIMIT 1);",
        *date, *uin);
}

bool VellOstrelEngineLogRecorder::deleteAllRecordOnUIN(const std::optional<std::string>& uin) {
    if (!db_ || !uin) return false;
    return db_->executeNonQueryArgs("DELETE FROM VellSyncLog WHERE LOG_UIN = ?;", *uin);
}

bool VellOstrelEngineLogRecorder::hasRowInState(const std::optional<std::string>& uin, int state) {
    if (!db_ || !uin) return false;
    const auto rows =
        db_->executeQueryArgs("SELECT LOG_STATE FROM VellSyncLog WHERE LOG_UIN = ? AND LOG_STATE = ? LIMIT 1;", *uin, state);
    return rows && !rows->empty();
}

bool VellOstrelEngineLogRecorder::checkUINBackupBefore(const std::optional<std::string>& uin) {
    return hasRowInState(uin, KBackupDone);
}

bool VellOstrelEngineLogRecorder::checkUINRestoreBefore(const std::optional<std::string>& uin) {
    return hasRowInState(uin, KRestoreDone);
}
