#include "engine/persist/database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/persist/persist_log.h"

namespace brasslyn {

namespace fs = std::filesystem;

namespace {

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
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool IsDamagedCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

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
    if (stmt_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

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
        bindRc_ =
            sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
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
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_->LogFailure(what, rc);
    return rc;
}

bool Statement::Run(std::string_view what) {
    int rc;
    while ((rc = Step(what)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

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
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column));
}

// ---- Database ----

Database::Database(const fs::path& dataDir, const Options& options) : busyTimeoutMs_(options.busyTimeoutMs) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        FallBackToMemory(fmt::format("Cannot create data folder '{}': {}", dataDir.string(), ec.message()));
        return;
    }
    path_ = dataDir / options.fileName;
    int rc = OpenAndPrepare(path_.string());
    if (rc == SQLITE_OK) return;

    if (IsDamagedCode(rc)) {
        Close();
        if (!SetAside()) {
            FallBackToMemory(fmt::format("Cannot move damaged database '{}' aside", path_.string()));
            return;
        }
        rc = OpenAndPrepare(path_.string());
        if (rc == SQLITE_OK) return;
    }
    std::string why = fmt::format("Cannot open database '{}': {}", path_.string(), lastError_);
    Close();
    FallBackToMemory(why);
}

Database::Database(InMemoryTag) {
    inMemory_ = true;
    if (OpenAndPrepare(":memory:") != SQLITE_OK) {
        PersistLogError(fmt::format("Cannot open an in-memory database: {}", lastError_));
        Close();
    }
}

Database Database::OpenInMemory() {
    return Database(InMemoryTag{});
}

Database::~Database() {
    Close();
}

int Database::OpenAndPrepare(const std::string& location) {
    int rc = sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto failed = [&](int code) {
        lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return code;
    };
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);

    // Checked before anything writes to the file, so a damaged file is set aside exactly as it was found:
    // until the check passes, closing must not checkpoint a -wal file into it or delete that file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string verdict;
    if ((rc = QueryText(db_, "PRAGMA quick_check", verdict)) != SQLITE_OK) return failed(rc);
    if (verdict != "ok") {
        lastError_ = verdict;
        return SQLITE_CORRUPT;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal" && mode != "memory") {
        PersistLogWarning(fmt::format("Database '{}' runs in journal mode '{}', not WAL", location, mode));
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    rc = sqlite3_exec(db_, std::string(kSchema).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    return SQLITE_OK;
}

void Database::Close() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool Database::SetAside() {
    std::string base = path_.string() + ".damaged-" + UtcTimestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path_, target, ec);
    if (ec) {
        PersistLogError(fmt::format("Cannot rename damaged database '{}' to '{}': {}", path_.string(), target,
                                    ec.message()));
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
            return false;
        }
    }
    setAsidePath_ = target;
    PersistLogError(fmt::format("Damaged database '{}' ({}) moved aside to '{}'; starting with a fresh one",
                                path_.string(), lastError_, target));
    return true;
}

void Database::FallBackToMemory(std::string_view why) {
    PersistLogError(fmt::format("{}; the player's data is kept in memory for this run only", why));
    path_.clear();
    inMemory_ = true;
    if (OpenAndPrepare(":memory:") != SQLITE_OK) {
        PersistLogError(fmt::format("Cannot open an in-memory database: {}", lastError_));
        Close();
    }
}

Statement Database::Prepare(std::string_view sql) {
    if (db_ == nullptr) return Statement(this, nullptr);
    auto found = statements_.find(sql);
    if (found != statements_.end()) return Statement(this, found->second);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) {
        LogFailure(fmt::format("Preparing '{}'", sql), rc);
        sqlite3_finalize(stmt);
        return Statement(this, nullptr);
    }
    statements_.emplace(std::string(sql), stmt);
    return Statement(this, stmt);
}

bool Database::Exec(std::string_view sql) {
    Statement stmt = Prepare(sql);
    return stmt.Valid() && stmt.Run(sql);
}

int Database::Changes() const {
    return db_ != nullptr ? sqlite3_changes(db_) : 0;
}

void Database::LogFailure(std::string_view what, int rc) const {
    std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "no database";
    PersistLogError(fmt::format("{} failed: {} ({})", what, message, sqlite3_errstr(rc)));
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) {
    active_ = db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (active_) db_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
    if (!active_) return false;
    if (!db_.Exec("COMMIT")) return false;
    active_ = false;
    return true;
}

}  // namespace brasslyn
