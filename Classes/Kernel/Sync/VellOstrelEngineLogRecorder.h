#pragma once
// The local history of syncs: one row per finished or failed backup or restore of an account,
// in "VellSync.log" in the engine's folder (table "VellSyncLog", created once). Every account,
// date and state is bound, never spliced into SQL.
//
// States: 0 backup done, 1 backup failed, 2 restore done, 3 restore failed. Rows are listed
// newest first; LOG_DATE is the local time of the insert as "yyyy-MM-dd HH:mm:ss". Deleting by
// date removes one row of that date, even when two were written in the same second.
// Without a database every call answers NO or nullopt. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Kernel/Sync/VellOstrelEngineSQLiter.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

class VellOstrelEngineLogRecorder : public pf::Object {
public:
    static constexpr const char* kFileName = "VellSync.log";
    static constexpr const char* kTable = "VellSyncLog";
    enum State { KBackupDone = 0, KBackupFailed = 1, KRestoreDone = 2, KRestoreFailed = 3 };

    VellOstrelEngineLogRecorder();
    static VellOstrelEngineLogRecorder& sharedInstance();

    bool addRecordOnUINStateTotalFluxAddCountDeleteCountModifyCountFaildCount(const std::string& uin, int state,
                                                                              int totalFlux, int addCount,
                                                                              int deleteCount, int modifyCount,
                                                                              int faildCount);
    // Each row a dictionary from column name to value.
    std::optional<std::vector<pf::Dict>> getAllRecordOnUIN(const std::optional<std::string>& uin);
    std::optional<pf::Date> lastBackupTimeOnUIN(const std::optional<std::string>& uin);
    // Without a date nothing is deleted and the answer is YES.
    bool deleteRecordOnUINDate(const std::optional<std::string>& uin, const std::optional<std::string>& date);
    bool deleteAllRecordOnUIN(const std::optional<std::string>& uin);
    bool checkUINBackupBefore(const std::optional<std::string>& uin);
    bool checkUINRestoreBefore(const std::optional<std::string>& uin);

    const std::shared_ptr<VellOstrelEngineSQLiter>& db() const { return db_; }

private:
    bool hasRowInState(const std::optional<std::string>& uin, int state);

    std::shared_ptr<VellOstrelEngineSQLiter> db_;
};
