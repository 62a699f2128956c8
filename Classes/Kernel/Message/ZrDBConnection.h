#pragma once
// One open SQLite file of the messaging store. Each file is opened once per run and shared by
// every access object of it; an access object holds the connection's lock while it lives, so
// one thread at a time uses a file (the launch loads on the work queue, the rest on the main
// thread). Files are written ahead-log style: a statement that returned survives a kill of the
// process, and a killed process leaves a file that opens.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Classes/Common/Util/NvTools/CSqliteDB.h"

class ZrDBConnection {
public:
    // Runs on a connection the first time the run opens its file.
    using Prepare = std::function<void(CSqliteDB&)>;

    // The connection of the file, opened when it is not yet. A new (or empty) file gets its
    // table from createSql; prepare then runs on every first open. Null for no path or a
    // file that cannot be opened (a later call tries again). With `checked`, a file that does
    // not open or fails SQLite's quick check is never used: it is logged, set aside with its
    // logs ("<name>.damaged-<date>"), a new empty file takes its place, and the user is told
    // once a run.
    static std::shared_ptr<ZrDBConnection> open(const std::optional<std::string>& path, const char* createSql,
                                                const Prepare& prepare = {}, bool checked = false);
    // Closes the file's connection (waiting for its user) and deletes the file with its logs.
    static bool remove(const std::string& path);

    explicit ZrDBConnection(std::string path) : path_(std::move(path)) {}

    std::recursive_mutex& mutex() { return mutex_; }
    // Null once the file was removed.
    CSqliteDB* db() { return db_.get(); }
    const std::string& path() const { return path_; }

private:
    std::recursive_mutex mutex_;
    std::string path_;
    std::unique_ptr<CSqliteDB> db_;
};
