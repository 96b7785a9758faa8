#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
    // Binds the text without copying it: it must stay alive and unchanged until this Statement ends.
    Statement& BindUnowned(int index, std::string_view value);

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
// Opening never throws and never stops the game: a file that is not a database, is corrupt, or holds
// another program's tables is renamed aside (with its -wal/-shm files) and replaced by a fresh one. A
// file that can be read but not written (a read-only folder or file, a full disk, a file made by a newer
// version of the game) is opened read-only, so the player's progress is still there; if no file can be
// used at all, the data lives in memory for this run. Whatever was left behind by a failed open
// (an empty file, a -shm stub) is removed.
//
// When progress cannot be saved, the database says so once: one line on stderr naming the file and
// the cause, an error in the log, and `onTrouble` with the same cause in plain words for the player.
// Writes are retried at every save (TryToWrite reopens the file read-write), so freed space or a
// writable folder saves the run's progress after all.
//
// The file is stamped with an application id and a schema version (PRAGMA application_id and
// user_version). An older, unstamped file of ours is stamped on open.
//
// Use from one thread (the game's main thread).
class Database {
  public:
    struct Options {
        std::string fileName = "brasslyn.db";
        // How long a write waits for a lock held by another connection before failing.
        int busyTimeoutMs = 2000;
        // SQLite VFS to open the file with; empty is SQLite's default (tests use one that fills up).
        std::string vfs;
        // False for a second connection to the same file (the platform's), so a problem is told once.
        bool reportsTrouble = true;
    };

    // The schema this build writes; a file stamped with a higher one is opened read-only.
    static constexpr int kSchemaVersion = 1;
    static constexpr int kApplicationId = 0x42725331;  // "BrS1"

    // Why progress cannot be saved, as the player is told it.
    enum class Trouble { None, ReadOnly, DiskFull, FolderInTheWay, NewerVersion, CannotWrite };
    static const char* PlainWords(Trouble trouble);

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
    // Opened read-only: what the file holds can be read, nothing can be written.
    bool IsReadOnly() const { return readOnly_; }
    // Why writes fail right now; None while they work.
    Trouble trouble() const { return trouble_; }

    // Before a write: when writes have been failing, tries once to reopen the file read-write. True
    // when writing is worth trying (there is no trouble, or it cleared).
    bool TryToWrite();
    // After a failed write with this SQLite result code: notes the trouble (told once) when the cause
    // is the disk or the file rather than the statement.
    void NoteWriteFailure(int rc);
    // After a write went through: a trouble noted before has cleared.
    void NoteWriteWorked();

    // Called once, the first time progress cannot be saved, with the cause in plain words.
    std::function<void(const std::string& plainWords)> onTrouble;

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

    enum class OpenResult { Ok, Damaged, Foreign, Newer, Failed };
    // Opens the file (or ":memory:") and checks it; lastError_ says why when it is not Ok. A failed
    // open closes the connection and removes the files it created.
    OpenResult OpenAndPrepare(const std::string& location, bool readOnly);
    OpenResult OpenChecked(const std::string& location, bool readOnly, int& rc);
    OpenResult CheckSchema(bool readOnly);
    void OpenFile();
    bool OpenReadOnly(const std::string& file);
    void Close();
    bool SetAside(const char* label);
    void FallBackToMemory(std::string_view why);
    Trouble TroubleOf(int rc) const;
    void Report(Trouble trouble, const std::string& cause);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    std::filesystem::path path_;
    std::filesystem::path setAsidePath_;
    std::string lastError_;  // why the last OpenAndPrepare failed
    int lastRc_ = 0;
    int errno_ = 0;                   // the system's error behind the last failure
    std::filesystem::path filePath_;  // the file, also while the data lives in memory after a failure
    int busyTimeoutMs_ = 2000;
    std::string vfs_;
    bool reportsTrouble_ = true;
    bool inMemory_ = false;
    bool readOnly_ = false;
    Trouble trouble_ = Trouble::None;
    bool told_ = false;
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
