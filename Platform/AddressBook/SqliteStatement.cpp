#include "Platform/AddressBook/SqliteStatement.h"

#include <sqlite3.h>

namespace pf::ab {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        ok_ = false;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    ok_ = true;
    stepped_ = false;
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    if (stepped_) reset();
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    if (stepped_) reset();
    if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::vector<uint8_t>& blob) {
    if (stepped_) reset();
    if (stmt_) sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    if (stepped_) reset();
    if (stmt_) sqlite3_bind_null(stmt_, index);
    return *this;
}

bool SqliteStatement::step() {
    if (!stmt_) {
        ok_ = false;
        return false;
    }
    stepped_ = true;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    ok_ = rc == SQLITE_DONE;
    return false;
}

bool SqliteStatement::run() {
    while (step()) {
    }
    bool success = ok_;
    if (stmt_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    stepped_ = false;
    return success;
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<std::string> SqliteStatement::text(int column) const {
    if (isNull(column)) return std::nullopt;
    return std::string(textView(column));
}

std::string_view SqliteStatement::textView(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!data) return {};
    return std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string_view> SqliteStatement::optionalText(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (data) return std::string_view(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    if (isNull(column)) return std::nullopt;
    return std::string_view();
}

std::vector<uint8_t> SqliteStatement::blob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    if (!data || size <= 0) return {};
    return std::vector<uint8_t>(data, data + size);
}

}  // namespace pf::ab
