#pragma once
// A small SQLite connection for the sync history: statements with "?" parameters bound from
// values, rows back as dictionaries from column name to value.
//
// Binding: null binds NULL, data a blob, a date its seconds since 1970 as a double, a boolean
// 0 or 1, an integer a 64-bit integer, a double a double, a string its text, anything else the
// text of its description. Reading: INTEGER as a 32-bit number, FLOAT as a double, TEXT as a
// string, BLOB as data, NULL as null. A busy database is retried busyRetryTimeout times, 20
// microseconds apart (a file opened by the path constructor: not at all). Errors are logged
// with SQLite's message and the SQL text, never the bound values. No lock: one thread at a time.
#include <optional>
#include <string>

#include "Platform/Core/Object.h"
#include "Platform/Core/Value.h"

struct sqlite3;
struct sqlite3_stmt;

class VellOstrelEngineSQLiter : public pf::Object {
public:
    // No file open; one busy retry.
    VellOstrelEngineSQLiter();
    // Opens the file; no busy retries.
    explicit VellOstrelEngineSQLiter(const std::string& path);
    ~VellOstrelEngineSQLiter() override;
    VellOstrelEngineSQLiter(const VellOstrelEngineSQLiter&) = delete;
    VellOstrelEngineSQLiter& operator=(const VellOstrelEngineSQLiter&) = delete;

    static std::string createUuid();
    static std::string version();

    // Closes any open file first.
    bool open(const std::string& path);
    void close();
    int errorCode() const;
    std::string errorMessage() const;

    // The rows (empty when none); nullopt when the statement could not be prepared.
    std::optional<pf::Array> executeQueryArguments(const std::string& sql, const pf::Array& arguments);
    template <class... A>
    std::optional<pf::Array> executeQuery(const std::string& sql, A&&... arguments) {
        return executeQueryArguments(sql, pf::Array{pf::Value(std::forward<A>(arguments))...});
    }
    bool executeNonQueryArguments(const std::string& sql, const pf::Array& arguments);
    template <class... A>
    bool executeNonQuery(const std::string& sql, A&&... arguments) {
        return executeNonQueryArguments(sql, pf::Array{pf::Value(std::forward<A>(arguments))...});
    }

    bool beginTransaction() { return executeNonQuery("BEGIN EXCLUSIVE TRANSACTION;"); }
    bool beginDeferredTransaction() { return executeNonQuery("BEGIN DEFERRED TRANSACTION;"); }
    bool commit() { return executeNonQuery("COMMIT TRANSACTION;"); }
    bool rollback() { return executeNonQuery("ROLLBACK TRANSACTION;"); }

    int busyRetryTimeout() const { return busyRetryTimeout_; }
    void setBusyRetryTimeout(int retries) { busyRetryTimeout_ = retries; }
    const std::string& filePath() const { return filePath_; }

private:
    bool prepareSqlInStatament(const std::string& sql, sqlite3_stmt** statement);
    bool executeStatament(sqlite3_stmt* statement);
    bool hasData(sqlite3_stmt* statement);
    void bindObjectToColumnInStatament(const pf::Value& object, int column, sqlite3_stmt* statement);
    void bindArguments(const pf::Array& arguments, sqlite3_stmt* statement);
    static pf::Value columnDataColumnIndex(sqlite3_stmt* statement, int column);
    // Sleeps and says whether another try is allowed; counts in `retries`.
    bool retryAfterBusy(int& retries) const;

    int busyRetryTimeout_ = 1;
    std::string filePath_;
    sqlite3* _db = nullptr;
};
