// The SQLite file behind the contact store: schema, reading rows back into values, and writing them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AddressBook/Person.h"
#include "Platform/AddressBook/Record.h"
#include "Platform/AddressBook/SqliteStatement.h"
#include "Platform/AddressBook/StoredValues.h"

struct sqlite3;

namespace pf::ab {

class AddressBookStore {
public:
    struct Row {
        RecordID id = kInvalidRecordID;
        RecordID sourceID = kInvalidRecordID;
        StoredValues values;
        std::vector<RecordID> members;  // groups only
    };

    static std::unique_ptr<AddressBookStore> open(const std::string& path, pf::Error* error);
    ~AddressBookStore();

    std::vector<Row> loadPeople();
    std::optional<Row> loadPerson(RecordID id);
    std::vector<Row> loadGroups();
    std::optional<Row> loadGroup(RecordID id);
    std::vector<Row> loadSources();
    int countPeople();
    int countGroups();
    bool imageExists(RecordID person);
    std::optional<ImageData> image(RecordID person, ImageFormat format);

    int64_t dataVersion();
    int64_t generation();
    RecordID defaultSourceID();
    RecordID insertSource(const std::string& name, SourceType type);

    // Writes, between begin() and commit()/rollback().
    bool begin();
    bool commit();
    void rollback();
    RecordID insertPerson(const Record::Values& values, RecordID sourceID, Date now);
    bool updatePerson(RecordID id, const Record::Values& values, Date now);  // false when the row is gone
    bool deletePerson(RecordID id);
    bool writeImage(RecordID person, bool present, const ImageData& full, const std::optional<ImageData>& thumb);
    RecordID insertGroup(const std::string& name, RecordID sourceID);
    bool updateGroup(RecordID id, const std::string& name);
    bool deleteGroup(RecordID id);
    bool addMember(RecordID group, RecordID person);
    bool removeMember(RecordID group, RecordID person);
    bool bumpGeneration(int64_t* generation);

    const std::string& path() const { return path_; }

private:
    explicit AddressBookStore(sqlite3* db, std::string path);
    bool createSchema();
    bool bindPersonColumns(SqliteStatement& statement, const Record::Values& values, int first);
    bool writeMultiValues(RecordID id, const Record::Values& values);
    // Every person, or the one of `only`, with its multi-values.
    std::vector<Row> loadPeopleWhere(std::optional<RecordID> only);
    static void readPerson(SqliteStatement& statement, Row& row, StoredValues::Builder& values);
    static void readMultiValueEntry(SqliteStatement& statement, StoredValues::Builder& values);
    static Row groupFromRow(SqliteStatement& statement, StoredValues::Builder& values);

    sqlite3* db_;
    std::string path_;
    std::unique_ptr<SqliteStatement> dataVersion_;
};

}  // namespace pf::ab
