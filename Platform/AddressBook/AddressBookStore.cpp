/*
 * Keeps people, groups, sources and images in an SQLite file and converts between table rows and
 * property values. open() connects and creates the tables on first use; the load functions turn
 * rows into Row objects through a StoredValues::Builder, and the insert and update functions take
 * Record::Values back apart into columns. The record-writing functions start no transaction
 * themselves: the caller puts them between begin() and commit() or rollback() so that they take
 * effect together. Nothing here locks, so calls on one store must be serialised by its owner. The
 * column lists, the parameter numbers and the order of the Property enumerators depend on each
 * other and must change together.
 */
#include "Platform/AddressBook/AddressBookStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace pf::ab {

namespace {

// Can be run again without harm: tables are made only if absent, the meta rows are ignored if
// present, and the 'Local' source is added only when there is no source. That matters when two
// processes open a new file at once, as the second runs it after the first has committed.
// AUTOINCREMENT keeps the ID of a deleted record from being given to a new one, so an old handle
// cannot end up pointing at somebody else.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sources(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, type INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS people(
  id INTEGER PRIMARY KEY AUTOINCREMENT, source_id INTEGER,
  first_name TEXT, last_name TEXT, middle_name TEXT, prefix TEXT, suffix TEXT, nickname TEXT,
  first_name_phonetic TEXT, last_name_phonetic TEXT, middle_name_phonetic TEXT,
  organization TEXT, job_title TEXT, department TEXT, note TEXT,
  birthday INTEGER, kind INTEGER NOT NULL DEFAULT 0, created INTEGER, modified INTEGER);
CREATE TABLE IF NOT EXISTS multivalues(
  person_id INTEGER NOT NULL REFERENCES people(id) ON DELETE CASCADE,
  property INTEGER NOT NULL, position INTEGER NOT NULL, identifier INTEGER NOT NULL,
  label TEXT, kind INTEGER NOT NULL, text_value TEXT, date_value INTEGER,
  PRIMARY KEY(person_id, property, position)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS images(
  person_id INTEGER PRIMARY KEY REFERENCES people(id) ON DELETE CASCADE,
  full_data BLOB NOT NULL, thumbnail BLOB);
CREATE TABLE IF NOT EXISTS person_groups(id INTEGER PRIMARY KEY AUTOINCREMENT, source_id INTEGER, name TEXT);
CREATE TABLE IF NOT EXISTS group_members(
  group_id INTEGER NOT NULL REFERENCES person_groups(id) ON DELETE CASCADE,
  person_id INTEGER NOT NULL REFERENCES people(id) ON DELETE CASCADE,
  PRIMARY KEY(group_id, person_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS group_members_person ON group_members(person_id);
INSERT OR IGNORE INTO meta(key, value) VALUES('generation', 0);
INSERT OR IGNORE INTO meta(key, value) VALUES('schema', 1);
INSERT INTO sources(name, type) SELECT 'Local', 0 WHERE NOT EXISTS (SELECT 1 FROM sources);
)sql";

// readPerson reads these by position. The text columns from first_name to note must stand in the
// order of the Property enumerators, starting with the one whose value is 0.
constexpr const char* kPersonColumns =
    "id, source_id, first_name, last_name, middle_name, prefix, suffix, nickname, first_name_phonetic, "
    "last_name_phonetic, middle_name_phonetic, organization, job_title, department, note, birthday, kind, "
    "created, modified";
// Two columns, id and source_id, come before the text ones. With the 13 text columns listed above,
// birthday is column 15, kind 16, created 17 and modified 18.
constexpr int kBirthdayColumn = 2 + kPersonStringPropertyCount;

// These numbers are stored in multivalues.kind, so changing one would make existing rows read as
// another type.
enum ValueKind { TextKind = 0, DateKind = 1, DictionaryKind = 2 };

// Rounds to the nearest millisecond instead of cutting off: 1.0006 seconds becomes 1001, not 1000.
int64_t toMillis(Date date) { return std::llround(date.seconds * 1000.0); }
Date fromMillis(int64_t millis) { return Date{static_cast<double>(millis) / 1000.0}; }

// Dictionaries are stored as "<length>:<bytes>" pairs, key then value.
std::string encodeDictionary(const Dictionary& dictionary) {
    // A dictionary with city = Rom becomes "4:city3:Rom". Lengths count bytes, not characters, and
    // because they are given up front, keys and values may contain colons or digits without
    // escaping. An empty dictionary gives an empty string.
    std::string out;
    for (const auto& [key, value] : dictionary) {
        for (const std::string* part : {&key, &value}) {
            out += std::to_string(part->size());
            out += ':';
            out += *part;
        }
    }
    return out;
}

// A plain range test, so every enumerator from Phone to InstantMessage counts as multi-valued.
// Entries of a property placed outside that range would be skipped on reading.
bool isMultiValueProperty(int64_t property) {
    if (property < static_cast<int64_t>(Property::Phone) || property > static_cast<int64_t>(Property::InstantMessage))
        return false;
    return true;
}

// Returns a pointer into `values`, or null when the property is absent. It stays good only as long
// as the list is not changed or destroyed.
const PropertyValue* findValue(const Record::Values& values, Property property) {
    for (const auto& [key, value] : values) {
        if (key == property) return &value;
    }
    return nullptr;
}

}  // namespace

AddressBookStore::AddressBookStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

AddressBookStore::~AddressBookStore() {
    // Members are destroyed after this body, so the cached statement has to go first.
    // sqlite3_close_v2 would otherwise keep the connection alive until that statement is
    // finalised.
    dataVersion_.reset();
    sqlite3_close_v2(db_);
}

std::unique_ptr<AddressBookStore> AddressBookStore::open(const std::string& path, pf::Error* error) {
    sqlite3* db = nullptr;
    // The handle serialises every use of its connection under its own lock.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        setError(error, ErrorCode::StorageFailed, "cannot open the contact store");
        // SQLite usually hands out a connection even when opening fails, and it must still be
        // closed; closing null does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    // When another connection is writing, a statement waits up to 5000 ms for the lock before it
    // reports busy. For save() that wait happens in begin().
    sqlite3_busy_timeout(db, 5000);
    // The store owns the connection from here on, so the early return below closes it too.
    std::unique_ptr<AddressBookStore> store(new AddressBookStore(db, path));
    if (!store->createSchema()) {
        setError(error, ErrorCode::StorageFailed, "the contact store is not usable");
        return nullptr;
    }
    return store;
}

bool AddressBookStore::createSchema() {
    // SQLite applies this setting per connection and ignores it inside a transaction, so it is
    // made on each open, before begin(). The ON DELETE CASCADE clauses depend on it: without it,
    // deleting a person would leave entries, images and memberships behind.
    if (sqlite3_exec(db_, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    {
        // Opening an existing store writes nothing.
        SqliteStatement existing(db_, "SELECT value FROM meta WHERE key = 'schema'");
        // In a new file the meta table does not exist and the statement cannot be prepared, hence
        // the valid() test. The enclosing block ends this read before the journal mode is changed.
        if (existing.valid() && existing.step() && existing.integer(0) == 1) return true;
    }
    // Must come before begin(), because the switch to WAL cannot be made inside a transaction. The
    // mode is remembered in the file, so the early return above need not set it again.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (!begin()) return false;
    // The script stops at its first error. Rolling back then removes the tables already made, so a
    // file never carries the schema mark without all its tables.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        rollback();
        return false;
    }
    return commit();
}

// IMMEDIATE takes the write lock at once. A busy store is therefore noticed here, before any
// record is written, and not halfway through a save.
bool AddressBookStore::begin() { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }

bool AddressBookStore::commit() {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
    rollback();
    return false;
}

void AddressBookStore::rollback() {
    // Autocommit is on when no transaction is open, for instance after SQLite has itself rolled
    // back on an error. The test makes a second call harmless, as when save() rolls back after
    // commit() already did.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Expects the columns of kPersonColumns. The caller clears the builder beforehand and finishes it
// afterwards, since multi-value entries are still to be added to it.
void AddressBookStore::readPerson(SqliteStatement& s, Row& row, StoredValues::Builder& values) {
    row.id = static_cast<RecordID>(s.integer(0));
    row.sourceID = s.isNull(1) ? kInvalidRecordID : static_cast<RecordID>(s.integer(1));
    for (int p = 0; p < kPersonStringPropertyCount; ++p) {
        // A NULL column adds no value, so a property that was never set stays apart from one set
        // to empty text.
        if (auto text = s.optionalText(2 + p)) values.addText(static_cast<Property>(p), *text);
    }
    if (!s.isNull(kBirthdayColumn)) values.addDate(Property::Birthday, fromMillis(s.integer(kBirthdayColumn)));
    int64_t kind = s.integer(kBirthdayColumn + 1);
    // Anything other than 1 is read as 0, so a stored 5 gives 0; bindPersonColumns does the same
    // when writing.
    values.addInteger(Property::Kind, static_cast<int32_t>(kind == 1 ? 1 : 0));
    if (!s.isNull(kBirthdayColumn + 2))
        values.addDate(Property::CreationDate, fromMillis(s.integer(kBirthdayColumn + 2)));
    if (!s.isNull(kBirthdayColumn + 3))
        values.addDate(Property::ModificationDate, fromMillis(s.integer(kBirthdayColumn + 3)));
}

// Column numbers follow the SELECT in loadPeopleWhere, where column 0 is the person and is checked
// there. The position is not read; the order of entries comes from that query's ORDER BY.
void AddressBookStore::readMultiValueEntry(SqliteStatement& s, StoredValues::Builder& values) {
    int64_t property = s.integer(1);
    if (!isMultiValueProperty(property)) return;  // a row this version does not know
    auto key = static_cast<Property>(property);
    auto identifier = static_cast<MultiValueIdentifier>(s.integer(2));
    std::string_view label = s.textView(3);
    switch (s.integer(4)) {
    case TextKind:
        values.addEntryText(key, identifier, label, s.textView(5));
        break;
    case DateKind:
        values.addEntryDate(key, identifier, label, fromMillis(s.integer(6)));
        break;
    case DictionaryKind:
        values.addEntryDictionary(key, identifier, label, s.textView(5));
        break;
    default:
        break;
    }
}

// Loads one person, or all of them when `only` is empty, using two queries however many people
// there are. Both branches keep the rows in ascending person ID, which the walk below relies on.
std::vector<AddressBookStore::Row> AddressBookStore::loadPeopleWhere(std::optional<RecordID> only) {
    std::string sql = std::string("SELECT ") + kPersonColumns + " FROM people";
    sql += only ? " WHERE id = ?1" : " ORDER BY id";
    SqliteStatement people(db_, sql.c_str());
    sql = "SELECT person_id, property, identifier, label, kind, text_value, date_value FROM multivalues";
    if (only) sql += " WHERE person_id = ?1";
    sql += " ORDER BY person_id, property, position";
    SqliteStatement multi(db_, sql.c_str());
    if (only) {
        people.bind(1, static_cast<int64_t>(*only));
        multi.bind(1, static_cast<int64_t>(*only));
    }
    // Both lists are in person order, so each person takes its entries as the two are walked
    // side by side. The entries are first read while the people are still being read, so
    // both come from one read transaction.
    std::vector<Row> rows;
    StoredValues::Builder values;
    bool started = false;
    int64_t entryOf = 0;  // the person of the entry read last; none once the entries are done
    // The largest int64 stands for the end of the entries. It is above any RecordID, so neither
    // loop below steps the statement again; SQLite would start a finished query over from its
    // first row.
    auto nextEntry = [&] { return multi.step() ? multi.integer(0) : std::numeric_limits<int64_t>::max(); };
    while (people.step()) {
        Row row;
        values.clear();
        readPerson(people, row, values);
        if (!started) {
            entryOf = nextEntry();
            started = true;
        }
        while (entryOf < row.id) entryOf = nextEntry();
        // For people 3, 5 and 8 with entries of 3, 3 and 8, person 3 takes two entries and stops
        // at 8, person 5 takes none, and person 8 takes the last one.
        for (; entryOf == row.id; entryOf = nextEntry()) readMultiValueEntry(multi, values);
        row.values = values.finish();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<AddressBookStore::Row> AddressBookStore::loadPeople() { return loadPeopleWhere(std::nullopt); }

std::optional<AddressBookStore::Row> AddressBookStore::loadPerson(RecordID id) {
    std::vector<Row> rows = loadPeopleWhere(id);
    // The ID is the primary key, so the list holds one row or none.
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// Shared by loadGroups and loadGroup, whose SELECTs must both give id, source_id and name in this
// order. Members are left empty for the caller to fill.
AddressBookStore::Row AddressBookStore::groupFromRow(SqliteStatement& s, StoredValues::Builder& values) {
    Row row;
    row.id = static_cast<RecordID>(s.integer(0));
    row.sourceID = s.isNull(1) ? kInvalidRecordID : static_cast<RecordID>(s.integer(1));
    values.clear();
    if (auto name = s.optionalText(2)) values.addText(Property::GroupName, *name);
    row.values = values.finish();
    return row;
}

std::vector<AddressBookStore::Row> AddressBookStore::loadGroups() {
    std::vector<Row> rows;
    StoredValues::Builder values;
    SqliteStatement s(db_, "SELECT id, source_id, name FROM person_groups ORDER BY id");
    while (s.step()) rows.push_back(groupFromRow(s, values));
    // Members arrive in group order like the rows above, so one index moving forward is enough.
    // With groups 2 and 5 and the pairs (2,9), (5,1), (5,4), it stays on group 2 for the first
    // pair and on group 5 for the other two.
    SqliteStatement m(db_, "SELECT group_id, person_id FROM group_members ORDER BY group_id, person_id");
    size_t index = 0;
    while (m.step()) {
        auto groupID = static_cast<RecordID>(m.integer(0));
        while (index < rows.size() && rows[index].id < groupID) ++index;
        // The remaining pairs belong to groups with higher IDs than any loaded one, so there is
        // nothing left to match.
        if (index == rows.size()) break;
        if (rows[index].id == groupID) rows[index].members.push_back(static_cast<RecordID>(m.integer(1)));
    }
    return rows;
}

std::optional<AddressBookStore::Row> AddressBookStore::loadGroup(RecordID id) {
    SqliteStatement s(db_, "SELECT id, source_id, name FROM person_groups WHERE id = ?1");
    s.bind(1, static_cast<int64_t>(id));
    if (!s.step()) return std::nullopt;
    StoredValues::Builder values;
    Row row = groupFromRow(s, values);
    SqliteStatement m(db_, "SELECT person_id FROM group_members WHERE group_id = ?1 ORDER BY person_id");
    m.bind(1, static_cast<int64_t>(id));
    while (m.step()) row.members.push_back(static_cast<RecordID>(m.integer(0)));
    return row;
}

std::vector<AddressBookStore::Row> AddressBookStore::loadSources() {
    std::vector<Row> rows;
    StoredValues::Builder values;
    SqliteStatement s(db_, "SELECT id, name, type FROM sources ORDER BY id");
    while (s.step()) {
        Row row;
        row.id = static_cast<RecordID>(s.integer(0));
        values.clear();
        if (auto name = s.optionalText(1)) values.addText(Property::SourceName, *name);
        values.addInteger(Property::SourceType, static_cast<int32_t>(s.integer(2)));
        row.values = values.finish();
        rows.push_back(std::move(row));
    }
    return rows;
}

int AddressBookStore::countPeople() {
    SqliteStatement s(db_, "SELECT COUNT(*) FROM people");
    // A query that yields no row counts as zero, so the caller cannot tell a failed read from an
    // empty table.
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

int AddressBookStore::countGroups() {
    SqliteStatement s(db_, "SELECT COUNT(*) FROM person_groups");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

bool AddressBookStore::imageExists(RecordID person) {
    SqliteStatement s(db_, "SELECT 1 FROM images WHERE person_id = ?1");
    s.bind(1, static_cast<int64_t>(person));
    return s.step();
}

std::optional<ImageData> AddressBookStore::image(RecordID person, ImageFormat format) {
    SqliteStatement s(db_, format == ImageFormat::Thumbnail ? "SELECT thumbnail FROM images WHERE person_id = ?1"
                                                            : "SELECT full_data FROM images WHERE person_id = ?1");
    s.bind(1, static_cast<int64_t>(person));
    // A picture may be stored without a thumbnail. Asking for the thumbnail then gives nothing,
    // although imageExists() says true.
    if (!s.step() || s.isNull(0)) return std::nullopt;
    return s.blob(0);
}

int64_t AddressBookStore::dataVersion() {
    // Asked before every read of a record, so prepared once.
    if (!dataVersion_) dataVersion_ = std::make_unique<SqliteStatement>(db_, "PRAGMA data_version");
    // SQLite changes this number when another connection commits, but not for commits on this one.
    // It has a meaning only when compared with an earlier value from the same connection.
    int64_t version = dataVersion_->step() ? dataVersion_->integer(0) : 0;
    dataVersion_->reset();  // ends its read at once
    return version;
}

// Unlike dataVersion(), this counter is stored in the file, so different handles and processes can
// compare it.
int64_t AddressBookStore::generation() {
    SqliteStatement s(db_, "SELECT value FROM meta WHERE key = 'generation'");
    return s.step() ? s.integer(0) : 0;
}

RecordID AddressBookStore::defaultSourceID() {
    // The source with the lowest ID is the default; in a new store that is the 'Local' row from
    // the schema.
    SqliteStatement s(db_, "SELECT id FROM sources ORDER BY id LIMIT 1");
    return s.step() ? static_cast<RecordID>(s.integer(0)) : kInvalidRecordID;
}

RecordID AddressBookStore::insertSource(const std::string& name, SourceType type) {
    SqliteStatement s(db_, "INSERT INTO sources(name, type) VALUES(?1, ?2)");
    s.bind(1, name).bind(2, static_cast<int64_t>(type));
    if (!s.run()) return kInvalidRecordID;
    // SQLite keeps the last row ID per connection, so an insert by another process cannot slip in
    // between.
    return static_cast<RecordID>(sqlite3_last_insert_rowid(db_));
}

// Binds consecutive parameters from `first` on. With first = 2 and 13 text properties, text takes
// ?2 to ?14, birthday ?15 and kind ?16, which both the INSERT and the UPDATE count on. Properties
// missing from `values` are bound as NULL, so an update clears them: callers must pass the full
// set of values, not only the changed ones.
bool AddressBookStore::bindPersonColumns(SqliteStatement& s, const Record::Values& values, int first) {
    for (int p = 0; p < kPersonStringPropertyCount; ++p) {
        const PropertyValue* value = findValue(values, static_cast<Property>(p));
        const auto* text = value ? std::get_if<std::string>(value) : nullptr;
        if (text) s.bind(first + p, *text); else s.bindNull(first + p);
    }
    const PropertyValue* birthday = findValue(values, Property::Birthday);
    if (const auto* date = birthday ? std::get_if<Date>(birthday) : nullptr)
        s.bind(first + kPersonStringPropertyCount, toMillis(*date));
    else
        s.bindNull(first + kPersonStringPropertyCount);
    const PropertyValue* kind = findValue(values, Property::Kind);
    const auto* kindValue = kind ? std::get_if<int32_t>(kind) : nullptr;
    s.bind(first + kPersonStringPropertyCount + 1, static_cast<int64_t>(kindValue && *kindValue == 1 ? 1 : 0));
    return true;
}

bool AddressBookStore::writeMultiValues(RecordID id, const Record::Values& values) {
    // All entries are replaced, not compared. Deleting first makes dropped entries disappear and
    // keeps the new positions, which start at 0 again, from colliding with old rows in the primary
    // key.
    SqliteStatement clear(db_, "DELETE FROM multivalues WHERE person_id = ?1");
    if (!clear.bind(1, static_cast<int64_t>(id)).run()) return false;
    // One prepared statement serves every entry. SQLite keeps bindings from one run to the next,
    // so each branch below sets both value columns, one of them to NULL; otherwise an entry could
    // inherit the text or date of the one before.
    SqliteStatement insert(db_,
                           "INSERT INTO multivalues(person_id, property, position, identifier, label, kind, "
                           "text_value, date_value) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (const auto& [property, value] : values) {
        const auto* multi = std::get_if<MultiValue>(&value);
        // Single values already went into the columns of the people table.
        if (!multi) continue;
        int position = 0;
        for (const auto& entry : multi->entries()) {
            insert.bind(1, static_cast<int64_t>(id))
                .bind(2, static_cast<int64_t>(property))
                .bind(3, static_cast<int64_t>(position++))
                .bind(4, static_cast<int64_t>(entry.identifier))
                .bind(5, entry.label);
            if (const auto* text = std::get_if<std::string>(&entry.value)) {
                insert.bind(6, int64_t{TextKind}).bind(7, *text).bindNull(8);
            } else if (const auto* date = std::get_if<Date>(&entry.value)) {
                insert.bind(6, int64_t{DateKind}).bindNull(7).bind(8, toMillis(*date));
            } else {
                insert.bind(6, int64_t{DictionaryKind})
                    .bind(7, encodeDictionary(std::get<Dictionary>(entry.value)))
                    .bindNull(8);
            }
            if (!insert.run()) return false;
        }
    }
    return true;
}

// The last parameter fills both created and modified, so a new person starts with equal dates.
// When the entries cannot be written, the result is kInvalidRecordID although the people row was
// inserted, and the caller has to roll back.
RecordID AddressBookStore::insertPerson(const Record::Values& values, RecordID sourceID, Date now) {
    SqliteStatement s(db_,
                      "INSERT INTO people(source_id, first_name, last_name, middle_name, prefix, suffix, nickname, "
                      "first_name_phonetic, last_name_phonetic, middle_name_phonetic, organization, job_title, "
                      "department, note, birthday, kind, created, modified) "
                      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?17)");
    s.bind(1, static_cast<int64_t>(sourceID));
    bindPersonColumns(s, values, 2);
    s.bind(17, toMillis(now));
    if (!s.run()) return kInvalidRecordID;
    auto id = static_cast<RecordID>(sqlite3_last_insert_rowid(db_));
    return writeMultiValues(id, values) ? id : kInvalidRecordID;
}

// Leaves source_id and created as they were, so an edit neither moves a person to another source
// nor changes the creation date.
bool AddressBookStore::updatePerson(RecordID id, const Record::Values& values, Date now) {
    SqliteStatement s(db_,
                      "UPDATE people SET first_name = ?2, last_name = ?3, middle_name = ?4, prefix = ?5, "
                      "suffix = ?6, nickname = ?7, first_name_phonetic = ?8, last_name_phonetic = ?9, "
                      "middle_name_phonetic = ?10, organization = ?11, job_title = ?12, department = ?13, "
                      "note = ?14, birthday = ?15, kind = ?16, modified = ?17 WHERE id = ?1");
    s.bind(1, static_cast<int64_t>(id));
    bindPersonColumns(s, values, 2);
    s.bind(17, toMillis(now));
    // No changed row means the person no longer exists. Stopping here matters, because inserting
    // entries for a missing person would break the foreign key.
    if (!s.run() || sqlite3_changes(db_) == 0) return false;
    return writeMultiValues(id, values);
}

// Entries, image and memberships go with the row through the cascades. An ID that is no longer
// stored also counts as success, so a person already deleted elsewhere does not stop a save.
bool AddressBookStore::deletePerson(RecordID id) {
    SqliteStatement s(db_, "DELETE FROM people WHERE id = ?1");
    return s.bind(1, static_cast<int64_t>(id)).run();
}

bool AddressBookStore::writeImage(RecordID person, bool present, const ImageData& full,
                                  const std::optional<ImageData>& thumb) {
    if (!present) {
        SqliteStatement s(db_, "DELETE FROM images WHERE person_id = ?1");
        return s.bind(1, static_cast<int64_t>(person)).run();
    }
    // There is one row per person, and it is replaced as a whole. Without a new thumbnail the
    // column becomes NULL, so an old thumbnail never stays beside a new picture.
    SqliteStatement s(db_, "INSERT OR REPLACE INTO images(person_id, full_data, thumbnail) VALUES(?1, ?2, ?3)");
    s.bind(1, static_cast<int64_t>(person)).bind(2, full);
    if (thumb) s.bind(3, *thumb); else s.bindNull(3);
    return s.run();
}

RecordID AddressBookStore::insertGroup(const std::string& name, RecordID sourceID) {
    SqliteStatement s(db_, "INSERT INTO person_groups(source_id, name) VALUES(?1, ?2)");
    s.bind(1, static_cast<int64_t>(sourceID)).bind(2, name);
    if (!s.run()) return kInvalidRecordID;
    return static_cast<RecordID>(sqlite3_last_insert_rowid(db_));
}

// Succeeds even if no row has this ID, so a group deleted by another handle does not make the save
// fail.
bool AddressBookStore::updateGroup(RecordID id, const std::string& name) {
    SqliteStatement s(db_, "UPDATE person_groups SET name = ?2 WHERE id = ?1");
    return s.bind(1, static_cast<int64_t>(id)).bind(2, name).run();
}

bool AddressBookStore::deleteGroup(RecordID id) {
    SqliteStatement s(db_, "DELETE FROM person_groups WHERE id = ?1");
    return s.bind(1, static_cast<int64_t>(id)).run();
}

bool AddressBookStore::addMember(RecordID group, RecordID person) {
    // A member deleted meanwhile by another handle is simply not added.
    SqliteStatement s(db_,
                      "INSERT OR IGNORE INTO group_members(group_id, person_id) SELECT ?1, ?2 "
                      "WHERE EXISTS (SELECT 1 FROM people WHERE id = ?2) "
                      "AND EXISTS (SELECT 1 FROM person_groups WHERE id = ?1)");
    // Adding an existing member is ignored and still succeeds. The EXISTS tests are needed because
    // OR IGNORE does not cover foreign key violations, which would fail the statement.
    return s.bind(1, static_cast<int64_t>(group)).bind(2, static_cast<int64_t>(person)).run();
}

// Removing someone who is not a member deletes nothing and succeeds.
bool AddressBookStore::removeMember(RecordID group, RecordID person) {
    SqliteStatement s(db_, "DELETE FROM group_members WHERE group_id = ?1 AND person_id = ?2");
    return s.bind(1, static_cast<int64_t>(group)).bind(2, static_cast<int64_t>(person)).run();
}

// Call this inside the transaction of the changes it marks. The write lock is held from the update
// on, so the value read back is this save's own: 41 becomes 42, and no other writer can get 42 as
// well. A rollback takes the increase back together with the changes.
bool AddressBookStore::bumpGeneration(int64_t* generation) {
    SqliteStatement s(db_, "UPDATE meta SET value = value + 1 WHERE key = 'generation'");
    if (!s.run()) return false;
    *generation = this->generation();
    return true;
}

}  // namespace pf::ab
