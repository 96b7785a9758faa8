/*
 * Keeps the game's preferences and saves in one SQLite file and steps down when that fails: a
 * damaged or foreign file is moved aside and replaced, a file that can't be written is only read,
 * and as a last resort the data lives in memory for the run. OpenFile picks the step from the
 * result of OpenAndPrepare, which wraps OpenChecked and undoes a failed attempt. Prepare hands out
 * cached statements, and Statement::Step feeds their outcomes back through NoteWriteFailure and
 * NoteWriteWorked to keep trouble_ current. TryToWrite is the way back up, from read-only or
 * memory to the file.
 */
#include "engine/persist/database.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/persist/persist_log.h"

namespace brasslyn {

namespace fs = std::filesystem;

namespace {

// Run on every read-write open, so it must stay harmless on a file that already has the tables. It
// adds a table that is missing but does not alter one that exists.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);
CREATE TABLE IF NOT EXISTS saves(key TEXT PRIMARY KEY NOT NULL, json TEXT, updated_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS quarantine(id INTEGER PRIMARY KEY, key TEXT NOT NULL, json TEXT,
                                      reason TEXT NOT NULL, quarantined_at TEXT NOT NULL);
)sql";

// Runs a statement that returns one text row; quiet, because failures here are diagnosed by the caller.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        // A row becomes SQLITE_OK; a statement that gives no row leaves SQLITE_DONE, which callers
        // comparing with SQLITE_OK take as a failure. A NULL value reads as an empty string.
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    // The text had to be copied before this, since SQLite frees it with the statement. After a
    // failed prepare stmt is null, and finalizing null does nothing.
    sqlite3_finalize(stmt);
    return rc;
}

// Gives text such as 20250102T030405Z: no colons, so it fits in a file name, and names sort by
// time.
std::string UtcTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

// ---- Statement ----

Statement::~Statement() {
    // The sqlite3_stmt belongs to the database's cache, so it is made ready for its next use
    // instead of finalized. The reset ends any read still open, and clearing the bindings drops
    // the pointers BindUnowned left there.
    if (stmt_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

// The first bind that fails is remembered and later ones are skipped, so a chain of binds needs no
// checks: Step reports the code and does not run the statement.
Statement& Statement::Bind(int index, std::int64_t value) {
    if (stmt_ != nullptr && bindRc_ == SQLITE_OK) bindRc_ = sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    if (stmt_ != nullptr && bindRc_ == SQLITE_OK) bindRc_ = sqlite3_bind_double(stmt_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    if (stmt_ != nullptr && bindRc_ == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes now, so value may be gone by the time Step
        // runs.
        bindRc_ =
            sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return *this;
}

// Binds without a copy, for large text. The bytes must stay alive and unchanged until this
// Statement is destroyed, which is when the binding is cleared.
Statement& Statement::BindUnowned(int index, std::string_view value) {
    if (stmt_ != nullptr && bindRc_ == SQLITE_OK) {
        bindRc_ = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return *this;
}

int Statement::Step(std::string_view what) {
    if (stmt_ == nullptr) return SQLITE_MISUSE;  // Prepare() already logged why.
    if (bindRc_ != SQLITE_OK) {
        db_->LogFailure(what, bindRc_);
        return bindRc_;
    }
    int rc = sqlite3_step(stmt_);
    // Failed reads pass through here as well as failed writes; NoteWriteFailure ignores codes that
    // don't concern the disk or the file.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        db_->LogFailure(what, rc);
        db_->NoteWriteFailure(rc);
    } else if (rc == SQLITE_DONE && db_->trouble() != Database::Trouble::None) {
        sqlite3* handle = sqlite3_db_handle(stmt_);
        // Decides whether this success proves the file takes writes again. SQLite counts COMMIT as
        // a read-only statement, so it is recognised by its exact text. Inside a transaction
        // autocommit is off, so an INSERT there proves nothing until the COMMIT succeeds.
        bool wrote = !sqlite3_stmt_readonly(stmt_) || std::string_view(sqlite3_sql(stmt_)) == "COMMIT";
        if (wrote && sqlite3_get_autocommit(handle)) db_->NoteWriteWorked();
    }
    return rc;
}

bool Statement::Run(std::string_view what) {
    int rc;
    // Rows are discarded; stepping to the end is what completes the statement.
    while ((rc = Step(what)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

// The column readers don't check stmt_ and are meaningful only after Step returned SQLITE_ROW,
// until the next Step.
int Statement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}

std::int64_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    // The byte count is asked for after the text, so it measures the UTF-8 form, and text holding
    // a zero byte keeps its full length.
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

// ---- Database ----

namespace {

// Each table with its columns joined in the order ColumnsOf gives them, so CheckSchema compares
// two strings. Change these together with kSchema, or an unstamped file of ours would be taken for
// foreign.
const char* const kOurTables[][2] = {
    {"prefs", "key,type,value"},
    {"saves", "key,json,updated_at"},
    {"quarantine", "id,key,json,reason,quarantined_at"},
};

// The files SQLite may create beside the database.
const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};

// On failure out keeps its old value, so callers set a default first. Text that is not a number
// reads as 0.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

// Column names of a table, comma-separated; empty when there is no such table.
std::string ColumnsOf(sqlite3* db, const std::string& table) {
    std::string columns;
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT name FROM pragma_table_info(?1) ORDER BY cid";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!columns.empty()) columns += ',';
            columns += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    return columns;
}

bool IsDiskOrFileCode(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR. A busy database or a broken constraint gives false, since neither
    // says anything about the disk.
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Report cuts its reason out of these sentences, so each non-empty one needs a ": " before the
// reason and a full stop at the end.
const char* Database::PlainWords(Trouble trouble) {
    switch (trouble) {
        case Trouble::None:
            return "";
        case Trouble::ReadOnly:
            return "Your progress cannot be saved: the save folder is read-only.";
        case Trouble::DiskFull:
            return "Your progress cannot be saved: the disk is full.";
        case Trouble::FolderInTheWay:
            return "Your progress cannot be saved: a folder is in the way of the save file.";
        case Trouble::NewerVersion:
            return "Your progress cannot be saved: it was made by a newer version of Brasslyn.";
        case Trouble::CannotWrite:
            return "Your progress cannot be saved: the save file cannot be written.";
    }
    return "";
}

Database::Database(const fs::path& dataDir, const Options& options)
    : busyTimeoutMs_(options.busyTimeoutMs), vfs_(options.vfs), reportsTrouble_(options.reportsTrouble) {
    filePath_ = dataDir / options.fileName;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::string why = fmt::format("Cannot create data folder '{}': {}", dataDir.string(), ec.message());
        // filePath_ stays set although no folder could be made, so TryToWrite can still reach the
        // file if the folder appears later.
        Report(ec == std::errc::read_only_file_system || ec == std::errc::permission_denied
                   ? Trouble::ReadOnly
                   : Trouble::CannotWrite,
               "cannot create the data folder: " + ec.message());
        FallBackToMemory(why);
        return;
    }
    OpenFile();
}

void Database::OpenFile() {
    path_ = filePath_;
    const std::string file = path_.string();
    std::error_code ec;
    // Asked before SQLite is, which would only answer with a general failure to open and leave the
    // player without the real cause.
    if (fs::is_directory(path_, ec)) {
        Report(Trouble::FolderInTheWay, "it is a folder, not a database file");
        FallBackToMemory(fmt::format("'{}' is a folder, not a database file", file));
        return;
    }
    OpenResult result = OpenAndPrepare(file, false);
    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        // Once the old file is moved, the path is free and the second open creates a new database.
        // This is tried once: a second bad result goes on to the read-only and in-memory steps
        // below.
        if (!SetAside(result == OpenResult::Foreign ? "foreign" : "damaged")) {
            Report(Trouble::ReadOnly, "it is unusable and cannot be moved aside");
            FallBackToMemory(fmt::format("Cannot move the unusable database '{}' aside", file));
            return;
        }
        result = OpenAndPrepare(file, false);
    }
    if (result == OpenResult::Ok) return;

    // Read-write failed: keep whatever can still be read, so the player's progress is not lost.
    Trouble trouble = result == OpenResult::Newer ? Trouble::NewerVersion : TroubleOf(lastRc_);
    // Both trouble and cause are taken now because the next open attempts overwrite lastRc_,
    // errno_ and lastError_.
    std::string cause = lastError_;
    // An empty file has nothing worth reading. For a missing file file_size returns the largest
    // value and sets ec, hence the second test.
    if (fs::file_size(path_, ec) > 0 && !ec && OpenReadOnly(file)) {
        readOnly_ = true;
        Report(trouble, cause);
        PersistLogError(
            fmt::format("Database '{}' opened read-only: its data is used but nothing is saved", file));
        return;
    }
    Report(trouble, cause);
    FallBackToMemory(fmt::format("Cannot write '{}': {}", file, cause));
}

bool Database::OpenReadOnly(const std::string& file) {
    if (OpenAndPrepare(file, true) == OpenResult::Ok) return true;
    // A read-only connection cannot make the -wal file a WAL database needs; with none there (the
    // game closed cleanly) the file alone holds everything, so it is read as unchanging.
    std::error_code ec;
    // Opening as immutable ignores a -wal file, so commits still waiting in it would silently be
    // left out of what is read.
    if (fs::exists(file + "-wal", ec)) return false;
    std::string uri = "file:";
    for (char c : file) {
        // These three characters have a meaning in a URI, so they are written as hex: "a?b"
        // becomes "a%3Fb". Without this SQLite would end the path at the question mark.
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return OpenAndPrepare(uri + "?immutable=1", true) == OpenResult::Ok;
}

Database::Database(InMemoryTag) {
    // filePath_ stays empty here, so nothing later tries to reach a file on disk.
    inMemory_ = true;
    if (OpenAndPrepare(":memory:", false) != OpenResult::Ok) {
        PersistLogError(fmt::format("Cannot open an in-memory database: {}", lastError_));
    }
}

Database Database::OpenInMemory() {
    return Database(InMemoryTag{});
}

Database::~Database() {
    Close();
}

Database::OpenResult Database::OpenAndPrepare(const std::string& location, bool readOnly) {
    // A URI opens read-only and creates nothing.
    const bool onDisk = location != ":memory:" && location.rfind("file:", 0) != 0;
    // Remembers which of the four files were there before the open, so that a failure removes only
    // what this attempt made and never the player's own files.
    bool existed[std::size(kCompanions)] = {};
    std::error_code ec;
    if (onDisk)
        for (size_t i = 0; i < std::size(kCompanions); ++i)
            existed[i] = fs::exists(location + kCompanions[i], ec);
    int rc = SQLITE_OK;
    OpenResult result = OpenChecked(location, readOnly, rc);
    if (result == OpenResult::Ok) return result;
    // When CheckSchema fails on a query it stores the code in lastRc_ itself and rc is still
    // SQLITE_OK, so that code must not be overwritten.
    if (rc != SQLITE_OK) lastRc_ = rc;
    // Read before Close, because the system error is kept in the connection.
    errno_ = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    Close();
    // What this attempt created (an empty file, a -shm stub on a full disk) goes with it.
    if (onDisk)
        for (size_t i = 0; i < std::size(kCompanions); ++i)
            if (!existed[i]) fs::remove(location + kCompanions[i], ec);
    return result;
}

// The order matters: integrity, then ownership, and only then the first write. Any result but Ok
// leaves db_ for OpenAndPrepare to close.
Database::OpenResult Database::OpenChecked(const std::string& location, bool readOnly, int& rc) {
    int flags =
        readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    rc = sqlite3_open_v2(location.c_str(), &db_, flags, vfs_.empty() ? nullptr : vfs_.c_str());
    // Records code and message for the caller, then sorts them. A corrupt file or one that is no
    // database is Damaged, which lets OpenFile replace it; anything else, such as a lock or a full
    // disk, is Failed and leaves the file where it is.
    auto failed = [&](int code) {
        rc = code;
        lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB
                   ? OpenResult::Damaged
                   : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another connection is waited for up to this long before a call gives
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);

    // Checked before anything writes to the file, so a damaged file is set aside exactly as it was found:
    // until the check passes, closing must not checkpoint a -wal file into it or delete that file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string verdict;
    if ((rc = QueryText(db_, "PRAGMA quick_check", verdict)) != SQLITE_OK) return failed(rc);
    // A damaged file can still let the query itself succeed, with the first problem as its text,
    // so rc is set by hand for the caller to keep.
    if (verdict != "ok") {
        lastError_ = verdict;
        rc = SQLITE_CORRUPT;
        return OpenResult::Damaged;
    }
    OpenResult schema = CheckSchema(readOnly);
    if (schema == OpenResult::Newer && readOnly) schema = OpenResult::Ok;  // read, never written
    if (schema != OpenResult::Ok) return schema;
    // Returning here leaves the checkpoint on close switched off, so a read-only visit does not
    // fold the -wal file into the database.
    if (readOnly) {
        sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        return OpenResult::Ok;
    }
    // The file has proved whole and ours, so closing may checkpoint it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // The tables and the stamp first: on a new file this is the first write, so a full disk or a
    // read-only folder shows here with its own error.
    std::int64_t stamped = 0;
    QueryInt(db_, "PRAGMA application_id", stamped);
    // One transaction, so the tables and the stamp land together or not at all. IMMEDIATE takes
    // the write lock at the start.
    std::string setup = "BEGIN IMMEDIATE;" + std::string(kSchema);
    // A file already stamped keeps its user_version, even when that is lower than kSchemaVersion.
    if (stamped != kApplicationId)
        setup +=
            fmt::format("PRAGMA application_id={};PRAGMA user_version={};", kApplicationId, kSchemaVersion);
    setup += "COMMIT;";
    rc = sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The message is taken before the ROLLBACK, which would replace it. The ROLLBACK is needed
        // because sqlite3_exec stops at the failing statement with the transaction still open.
        OpenResult r = failed(rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return r;
    }
    std::string mode;
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal" && mode != "memory") {
        PersistLogWarning(fmt::format("Database '{}' runs in journal mode '{}', not WAL", location, mode));
    }
    // With WAL this syncs at checkpoints instead of at each commit: a power cut may lose the
    // latest commits but does not corrupt the file.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    return OpenResult::Ok;
}

// Tells whose file this is. The stamp decides when there is one; without it the tables do.
Database::OpenResult Database::CheckSchema(bool readOnly) {
    std::int64_t applicationId = 0, version = 0;
    int rc = QueryInt(db_, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) {
        lastRc_ = rc;
        lastError_ = sqlite3_errmsg(db_);
        return OpenResult::Failed;
    }
    if (applicationId == kApplicationId) {
        if (version > kSchemaVersion) {
            lastError_ =
                fmt::format("it was written by a newer version of the game (schema {}, this one knows {})",
                            version, kSchemaVersion);
            return OpenResult::Newer;
        }
        return OpenResult::Ok;
    }
    if (applicationId != 0) {
        lastError_ = fmt::format("it belongs to another program (application id {:#x})", applicationId);
        return OpenResult::Foreign;
    }
    // Unstamped: empty (new), or an older file of ours, or someone else's tables.
    std::int64_t tables = 0;
    QueryInt(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", tables);
    int ours = 0;
    for (const auto& [table, columns] : kOurTables) {
        // A missing table is fine, since the setup adds it, but one with our name must have
        // exactly our columns. A prefs table with only key and value is foreign.
        std::string found = ColumnsOf(db_, table);
        if (found.empty()) continue;
        if (found != columns) {
            lastError_ = fmt::format("its table '{}' has the columns ({}), not ({})", table, found, columns);
            return OpenResult::Foreign;
        }
        ++ours;
    }
    // With 5 tables of which 1 is ours the file is accepted; with 5 and none ours it is foreign;
    // with 0 it is new.
    if (tables > 0 && ours == 0) {
        lastError_ = "it holds another program's tables";
        return OpenResult::Foreign;
    }
    // A new file can't be given its tables through a read-only connection, so there is nothing to
    // use.
    if (readOnly && ours == 0) {
        lastError_ = "it holds no saved data";
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Statements are finalized first because they belong to the connection. No Statement may outlive
// this, since its destructor still resets its sqlite3_stmt. Calling it twice is harmless.
void Database::Close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Expects the connection to be closed, as OpenAndPrepare leaves it after a failure, and lastError_
// to still hold the reason, which is logged below.
bool Database::SetAside(const char* label) {
    std::string base = path_.string() + "." + label + "-" + UtcTimestamp();
    std::string target = base;
    std::error_code ec;
    // A rename can replace an existing file, so a free name is found first: the base name, then
    // the same with -2, -3 and so on.
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path_, target, ec);
    if (ec) {
        PersistLogError(fmt::format("Cannot rename unusable database '{}' to '{}': {}", path_.string(),
                                    target, ec.message()));
        return false;
    }
    // The journal files keep the name of their database, so the set-aside copy can still be opened whole.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = path_.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            PersistLogError(
                fmt::format("Cannot rename '{}' to '{}': {}", from.string(), target + suffix, ec.message()));
            // Stops OpenFile from creating a new database next to a journal that belongs to the
            // old one.
            return false;
        }
    }
    setAsidePath_ = target;
    PersistLogError(fmt::format("{} database '{}' ({}) moved aside to '{}'; starting with a fresh one",
                                std::string_view(label) == "foreign" ? "Foreign" : "Damaged", path_.string(),
                                lastError_, target));
    return true;
}

void Database::FallBackToMemory(std::string_view why) {
    PersistLogError(fmt::format("{}; the player's data is kept in memory for this run only", why));
    // path_ is cleared but filePath_ is kept: it is where TryToWrite looks later. If even memory
    // fails, db_ stays null and Prepare hands out invalid statements.
    path_.clear();
    inMemory_ = true;
    readOnly_ = false;
    if (OpenAndPrepare(":memory:", false) != OpenResult::Ok) {
        PersistLogError(fmt::format("Cannot open an in-memory database: {}", lastError_));
    }
}

Database::Trouble Database::TroubleOf(int rc) const {
    int primary = rc & 0xff;
    // SQLite may report a full disk as a general I/O or open error, so the system error is
    // consulted too.
    if (primary == SQLITE_FULL || errno_ == ENOSPC || errno_ == EDQUOT) return Trouble::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || errno_ == EROFS || errno_ == EACCES ||
        errno_ == EPERM)
        return Trouble::ReadOnly;
    // Asked through the VFS the file is opened with, which knows best whether it can write.
    if (!filePath_.empty()) {
        sqlite3_vfs* vfs = sqlite3_vfs_find(vfs_.empty() ? nullptr : vfs_.c_str());
        std::error_code ec;
        // The folder is asked first, because a file that could not be created does not exist to be
        // asked.
        for (const fs::path& p : {filePath_.parent_path(), filePath_}) {
            if (!fs::exists(p, ec)) continue;
            // Starts as writable, so only a clear answer from the VFS counts as read-only.
            int writable = 1;
            if (vfs && vfs->xAccess(vfs, p.c_str(), SQLITE_ACCESS_READWRITE, &writable) == SQLITE_OK &&
                !writable)
                return Trouble::ReadOnly;
        }
    }
    return Trouble::CannotWrite;
}

void Database::Report(Trouble trouble, const std::string& cause) {
    // The state is updated on each call, but the player is told once per Database: told_ stays set
    // even after the trouble clears.
    trouble_ = trouble;
    if (told_ || !reportsTrouble_) return;
    told_ = true;
    std::string file = filePath_.empty() ? std::string("the data folder") : filePath_.string();
    // Shown whatever the log switch says: the player must learn that this run's progress is at risk.
    std::string plain = PlainWords(trouble);
    // "Your progress cannot be saved: the disk is full." becomes "the disk is full", to fit inside
    // the longer messages. Trouble::None has no such text and must not be passed in.
    std::string reason = plain.substr(plain.find(": ") + 2);
    reason.pop_back();  // the full stop
    std::fprintf(stderr, "brasslyn: progress cannot be saved to %s: %s (%s)\n", file.c_str(), reason.c_str(),
                 cause.c_str());
    PersistLogError(fmt::format("Progress cannot be saved to '{}': {} ({})", file, reason, cause));
    if (onTrouble) onTrouble(PlainWords(trouble));
}

// Returns whether the caller's write should go ahead, and first tries to get back to the file when
// the run is read-only or in memory.
bool Database::TryToWrite() {
    if (trouble_ == Trouble::None) return true;
    if (!readOnly_ && !inMemory_) return true;  // the file is open read-write: the write itself is the try
    // In memory the write goes ahead either way: the run keeps its data until the file can take it.
    const bool goAhead = inMemory_;
    // A file from a newer version must not be written by this one, however writable it is.
    if (trouble_ == Trouble::NewerVersion || filePath_.empty()) return goAhead;
    std::error_code ec;
    if (fs::is_directory(filePath_, ec)) return goAhead;
    // In memory after a failure: a file that appeared since is not ours to overwrite.
    if (inMemory_ && fs::exists(filePath_, ec)) return goAhead;
    // The working connection is moved out of the members because OpenAndPrepare uses them and
    // closes what they hold when it fails. On failure it is put back, and the run goes on as
    // before.
    sqlite3* kept = db_;
    auto keptStatements = std::move(statements_);
    statements_.clear();
    db_ = nullptr;
    if (OpenAndPrepare(filePath_.string(), false) != OpenResult::Ok) {
        db_ = kept;
        statements_ = std::move(keptStatements);
        return goAhead;
    }
    // Read-write now. An in-memory run's data moves into the new file whole.
    if (inMemory_) {
        // The copy replaces the whole content of the new file, including the tables the open just
        // created; -1 asks for all pages in one step.
        sqlite3_backup* backup = sqlite3_backup_init(db_, "main", kept, "main");
        if (backup != nullptr) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        // The copy brings the in-memory journal mode; the file is WAL again.
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    // Cached statements belong to the old connection and go before it. A Statement held across
    // this call would point at a finalized one, so prepare again afterwards.
    for (auto& [sql, stmt] : keptStatements) sqlite3_finalize(stmt);
    sqlite3_close_v2(kept);
    path_ = filePath_;
    readOnly_ = false;
    inMemory_ = false;
    trouble_ = Trouble::None;
    PersistLogWarning(fmt::format("Database '{}' can be written again; progress is saved", path_.string()));
    return true;
}

void Database::NoteWriteFailure(int rc) {
    if (!IsDiskOrFileCode(rc)) return;
    // Refreshed before TroubleOf, which reads it to tell a full disk from a read-only one. A
    // trouble that already stands is kept.
    errno_ = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    if (trouble_ != Trouble::None) return;
    Report(TroubleOf(rc), sqlite3_errstr(rc));
}

void Database::NoteWriteWorked() {
    // Writes to memory succeed whatever state the disk is in, so they can't clear the trouble;
    // TryToWrite does that once the file is open.
    if (trouble_ == Trouble::None || readOnly_ || inMemory_) return;
    trouble_ = Trouble::None;
    PersistLogWarning(fmt::format("Database '{}' can be written again; progress is saved", path_.string()));
}

Statement Database::Prepare(std::string_view sql) {
    if (db_ == nullptr) return Statement(this, nullptr);
    // Statements are cached by their exact text until Close, so bind values instead of writing
    // them into the SQL, or each value adds an entry. Equal text shares one sqlite3_stmt: don't
    // use two such Statements at once.
    auto found = statements_.find(sql);
    if (found != statements_.end()) return Statement(this, found->second);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) {
        LogFailure(fmt::format("Preparing '{}'", sql), rc);
        sqlite3_finalize(stmt);
        // Binds on this empty Statement do nothing and Step returns SQLITE_MISUSE, so callers may
        // chain without a check.
        return Statement(this, nullptr);
    }
    statements_.emplace(std::string(sql), stmt);
    return Statement(this, stmt);
}

// Runs a single statement, because Prepare compiles only the first one in the text. A script like
// kSchema goes through sqlite3_exec instead.
bool Database::Exec(std::string_view sql) {
    Statement stmt = Prepare(sql);
    return stmt.Valid() && stmt.Run(sql);
}

int Database::Changes() const {
    return db_ != nullptr ? sqlite3_changes(db_) : 0;
}

void Database::LogFailure(std::string_view what, int rc) const {
    // This is the message of the connection's latest call, so log before using db_ again.
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "no database";
    PersistLogError(fmt::format("{} failed: {} ({})", what, message, sqlite3_errstr(rc)));
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) {
    // Taking the write lock here makes a busy database fail at the start, not midway. If BEGIN
    // fails, as it does inside another transaction, active_ is false and neither Commit nor the
    // destructor touches the outer one.
    active_ = db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (active_) db_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
    if (!active_) return false;
    // After a failed COMMIT active_ stays true, so the destructor rolls the work back.
    if (!db_.Exec("COMMIT")) return false;
    active_ = false;
    return true;
}

}  // namespace brasslyn
