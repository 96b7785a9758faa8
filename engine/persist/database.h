#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace brasslyn {

class Database;

// A prepared statement borrowed from the database's cache; it is reset when this goes out of scope.
// Values are always bound, never formatted into the SQL text.
class Statement {
  public:
    Statement(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool Valid() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1, as in SQLite.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);

    // Returns SQLITE_ROW, SQLITE_DONE or an error code (logged with `what`).
    int Step(std::string_view what);
    // Steps to the end; true when the statement ran without error.
    bool Run(std::string_view what);

    // Columns are numbered from 0.
    int ColumnType(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

  private:
    Database* db_;
    sqlite3_stmt* stmt_;
    int bindRc_ = 0;
};

// One SQLite file holding the player's data (preferences, saved records, quarantined records).
//
// Durability: WAL journal with synchronous=NORMAL. Every commit is in the WAL before the call returns,
// so killing the process at any moment keeps every committed transaction and never a torn one. A power
// cut may lose the last few commits but still leaves a consistent file; FULL would fsync on each commit
// for no gain against the failure the game cares about (being killed by the OS or the player).
//
// Opening never throws and never stops the game: a file that is not a database, or is corrupt, is
// renamed aside (with its -wal/-shm files) and replaced by a fresh one; if no file can be used at all,
// the data lives in memory for this run. Every such event is logged at error level.
//
// Use from one thread (the game's main thread).
class Database {
  public:
    struct Options {
        std::string fileName = "brasslyn.db";
        // How long a write waits for a lock held by another connection before failing.
        int busyTimeoutMs = 2000;
    };

    // Opens or creates `dataDir / options.fileName`, creating the folder if missing.
    explicit Database(const std::filesystem::path& dataDir) : Database(dataDir, Options{}) {}
    Database(const std::filesystem::path& dataDir, const Options& options);
    static Database OpenInMemory();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    bool IsInMemory() const { return inMemory_; }
    // The database file; empty when in memory.
    const std::filesystem::path& Path() const { return path_; }
    // Where a damaged file found at start-up was moved; empty when there was none.
    const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }

    // Cached prepared statement for a fixed SQL text. An invalid statement (logged) on failure.
    Statement Prepare(std::string_view sql);
    // Runs fixed SQL with no parameters (schema, transaction control).
    bool Exec(std::string_view sql);

    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;

    // Logs "`what` failed: <sqlite message>" at error level.
    void LogFailure(std::string_view what, int rc) const;

  private:
    struct InMemoryTag {};
    explicit Database(InMemoryTag);

    // Returns an SQLite result code; SQLITE_NOTADB or SQLITE_CORRUPT mean the file is damaged.
    int OpenAndPrepare(const std::string& location);
    void Close();
    bool SetAside();
    void FallBackToMemory(std::string_view why);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    std::filesystem::path path_;
    std::filesystem::path setAsidePath_;
    std::string lastError_;  // why the last OpenAndPrepare failed
    int busyTimeoutMs_ = 2000;
    bool inMemory_ = false;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when destroyed without a successful Commit().
class Transaction {
  public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    bool Active() const { return active_; }
    bool Commit();

  private:
    Database& db_;
    bool active_ = false;
};

}  // namespace brasslyn
