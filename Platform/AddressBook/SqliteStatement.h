// A prepared SQLite statement that binds every value and resets itself for reuse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pf::ab {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return stmt_ != nullptr; }

    SqliteStatement& bind(int index, int64_t value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, const std::vector<uint8_t>& blob);
    SqliteStatement& bindNull(int index);

    // true while a row is available; false when done or on error (see ok()).
    bool step();
    // Runs a statement that returns no rows; true on success.
    bool run();
    bool ok() const { return ok_; }
    void reset();

    bool isNull(int column) const;
    int64_t integer(int column) const;
    std::optional<std::string> text(int column) const;
    std::string_view textView(int column) const;
    // A column's text, none for NULL: one call fewer than isNull() then textView().
    std::optional<std::string_view> optionalText(int column) const;
    std::vector<uint8_t> blob(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
    bool stepped_ = false;
};

}  // namespace pf::ab
