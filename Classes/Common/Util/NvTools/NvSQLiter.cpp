#include "Classes/Common/Util/NvTools/NvSQLiter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "Classes/Common/Extension/StringAdditions.h"

NvSQLiter::NvSQLiter() : busyRetryTimeout_(1) {}

NvSQLiter::NvSQLiter(const std::string& path) : NvSQLiter(NoInit{}) { open(path); }

NvSQLiter::~NvSQLiter() { close(); }

bool NvSQLiter::open(const std::string& path) {
    close();
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    db_ = db;
    filePath_ = path;
    return true;
}

// Retries a call that found the database busy, at most busyRetryTimeout more times; each
// attempt already waited kBusyTimeoutMilliseconds inside SQLite.
template <class F>
int NvSQLiter::withBusyRetry(F&& attempt) {
    int rc = attempt();
    for (int retries = 0; rc == SQLITE_BUSY && retries < busyRetryTimeout_; ++retries) {
        std::this_thread::sleep_for(std::chrono::microseconds(20));
        rc = attempt();
    }
    return rc;
}

void NvSQLiter::close() {
    if (!db_) return;
    clearCache();
    // A connection still busy after the retries is closed once its statements finish.
    if (withBusyRetry([&] { return sqlite3_close(db_); }) != SQLITE_OK) sqlite3_close_v2(db_);
    db_ = nullptr;
    filePath_.reset();
}

int NvSQLiter::errorCode() const { return sqlite3_errcode(db_); }

std::string NvSQLiter::errorMessage() const { return sqlite3_errmsg(db_); }

bool NvSQLiter::prepareSqlInStatament(const std::string& sql, sqlite3_stmt** stmt) {
    *stmt = nullptr;
    if (!db_) return false;
    int rc = withBusyRetry([&] { return sqlite3_prepare_v2(db_, sql.data(), int(sql.size()), stmt, nullptr); });
    return rc == SQLITE_OK && *stmt;
}

bool NvSQLiter::executeStatament(sqlite3_stmt* stmt) {
    int rc = withBusyRetry([&] { return sqlite3_step(stmt); });
    return rc == SQLITE_OK || rc == SQLITE_DONE;
}

bool NvSQLiter::hasData(sqlite3_stmt* stmt) { return withBusyRetry([&] { return sqlite3_step(stmt); }) == SQLITE_ROW; }

void NvSQLiter::bindObjectToColumnInStatament(const pf::Value& value, int column, sqlite3_stmt* stmt) {
    switch (value.kind()) {
        case pf::Value::Kind::Null: sqlite3_bind_null(stmt, column); break;
        case pf::Value::Kind::Data: {
            const pf::Data& d = value.asData();
            sqlite3_bind_blob64(stmt, column, d.data(), d.size(), SQLITE_STATIC);
            break;
        }
        case pf::Value::Kind::Date: sqlite3_bind_double(stmt, column, value.asDate().seconds); break;
        case pf::Value::Kind::Bool: sqlite3_bind_int(stmt, column, value.asBool() ? 1 : 0); break;
        // Every integer is an INTEGER, 64-bit ones included.
        case pf::Value::Kind::Int: sqlite3_bind_int64(stmt, column, value.asInt()); break;
        case pf::Value::Kind::Double: sqlite3_bind_double(stmt, column, value.asDouble()); break;
        case pf::Value::Kind::String: {
            const std::string& s = value.asString();
            sqlite3_bind_text64(stmt, column, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        default: {
            std::string text = value.description();
            sqlite3_bind_text64(stmt, column, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
    }
}

pf::Value NvSQLiter::columnDataColumnIndex(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: return pf::Value(int64_t(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT: return pf::Value(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return pf::Value(std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, column))));
        }
        case SQLITE_BLOB: {
            const uint8_t* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, column));
            return pf::Value(pf::Data(p, p + sqlite3_column_bytes(stmt, column)));
        }
        default: return pf::Value();
    }
}

std::string NvSQLiter::columnNameColumnIndex(sqlite3_stmt* stmt, int column) {
    const char* name = sqlite3_column_name(stmt, column);
    return name ? name : "";
}

void NvSQLiter::bindAll(sqlite3_stmt* stmt, const pf::Array& arguments) {
    int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i)
        bindObjectToColumnInStatament(size_t(i) <= arguments.size() ? arguments[size_t(i - 1)] : pf::nullValue(), i, stmt);
}

std::optional<std::vector<pf::Dict>> NvSQLiter::executeQuery(const std::string& sql) {
    return executeQueryArguments(sql, {});
}

std::optional<std::vector<pf::Dict>> NvSQLiter::executeQueryArguments(const std::string& sql,
                                                                      const pf::Array& arguments) {
    sqlite3_stmt* stmt = nullptr;
    if (!prepareSqlInStatament(sql, &stmt)) return std::nullopt;
    bindAll(stmt, arguments);
    std::vector<pf::Dict> rows;
    int columns = sqlite3_column_count(stmt);
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) names.push_back(columnNameColumnIndex(stmt, c));
    int rc = SQLITE_ROW;
    while ((rc = withBusyRetry([&] { return sqlite3_step(stmt); })) == SQLITE_ROW) {
        pf::Dict row;
        for (int c = 0; c < columns; ++c) row.insert_or_assign(names[size_t(c)], columnDataColumnIndex(stmt, c));
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    // A step that fails (a damaged file, a busy lock, an error in the SQL) ends the rows: what
    // was read is only a part, so the query fails rather than pass it off as the answer.
    if (rc != SQLITE_DONE) return std::nullopt;
    return rows;
}

bool NvSQLiter::executeNonQuery(const std::string& sql) { return executeNonQueryArguments(sql, {}); }

bool NvSQLiter::executeNonQueryArguments(const std::string& sql, const pf::Array& arguments) {
    sqlite3_stmt* stmt = nullptr;
    if (!prepareSqlInStatament(sql, &stmt)) return false;
    bindAll(stmt, arguments);
    bool ok = executeStatament(stmt);
    sqlite3_finalize(stmt);
    return ok;
}

pf::Array NvSQLiter::takeArguments(const std::string& sql, pf::Array values) {
    size_t marks = size_t(std::count(sql.begin(), sql.end(), '?'));
    if (values.size() > marks) values.resize(marks);
    return values;
}

bool NvSQLiter::beginTransaction() { return executeNonQuery("BEGIN EXCLUSIVE TRANSACTION;"); }
bool NvSQLiter::beginDeferredTransaction() { return executeNonQuery("BEGIN DEFERRED TRANSACTION;"); }
bool NvSQLiter::commit() { return executeNonQuery("COMMIT TRANSACTION;"); }
bool NvSQLiter::rollback() { return executeNonQuery("ROLLBACK TRANSACTION;"); }

int NvSQLiter::executeSQLInCache(const std::string& sql) {
    clearCache();
    if (!db_) return -1;
    char** table = nullptr;
    int rows = 0, cols = 0;
    if (sqlite3_get_table(db_, sql.c_str(), &table, &rows, &cols, nullptr) != SQLITE_OK) {
        sqlite3_free_table(table);
        return -1;
    }
    cacheData_ = table;
    cacheRow_ = rows;
    cacheCol_ = cols;
    return rows;
}

void NvSQLiter::clearCache() {
    sqlite3_free_table(cacheData_);
    cacheData_ = nullptr;
    cacheRow_ = cacheCol_ = 0;
}

const char* NvSQLiter::cacheColName(int col) const {
    if (!cacheData_ || col < 0 || col >= cacheCol_) return nullptr;
    return cacheData_[col];
}

const char* NvSQLiter::cacheDataCol(int row, int col) const {
    if (!cacheData_ || row < 0 || row >= cacheRow_ || col < 0 || col >= cacheCol_) return nullptr;
    return cacheData_[(row + 1) * cacheCol_ + col];
}

const char* NvSQLiter::cacheDataColName(int row, const char* colName) const {
    if (!cacheData_ || row < 0 || row >= cacheRow_ || !colName) return nullptr;
    for (int c = 0; c < cacheCol_; ++c)
        if (cacheData_[c] && std::strcmp(cacheData_[c], colName) == 0) return cacheDataCol(row, c);
    return nullptr;
}

std::string NvSQLiter::createUuid() { return StringAdditions::generateGuid(); }

std::string NvSQLiter::version() { return sqlite3_libversion(); }
