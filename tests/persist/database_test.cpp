/*
 * Opens databases over temporary folders in good, damaged and unusable states, and checks what
 * ends up on disk, in the log and in the hands of callers. Tests write through Database and the
 * stores built on it, and where the file itself matters they look at it from outside, as raw bytes
 * or through a separate raw connection. The inner scopes matter: they close a database before its
 * file is read, replaced or opened again.
 */
#include "engine/persist/database.h"

#include <sqlite3.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/persist/preferences.h"
#include "engine/persist/save_store.h"
#include "tests/persist/persist_test_util.h"

namespace brasslyn::persist_test {
namespace {

namespace fs = std::filesystem;

// Proves a database works end to end: a record and a preference written, then read back.
void ExpectUsable(Database& db) {
    // A fatal assertion returns only from this helper, so a failed save skips the checks below
    // while the calling test carries on. The probe record stays behind, and some callers look for
    // it after the database is closed.
    SaveStore saves(db);
    ASSERT_TRUE(saves.Save("probe", {{"ok", true}}));
    EXPECT_EQ(saves.Load("probe"), nlohmann::json({{"ok", true}}));
    Preferences prefs(db);
    prefs.SetInt("probe", 3);
    EXPECT_TRUE(prefs.Flush());
}

TEST(DatabaseTest, CreatesMissingFolderInWalMode) {
    TempDir dir;
    fs::path data = dir.path() / "nested" / "data";
    {
        Database db(data);
        EXPECT_FALSE(db.IsInMemory());
        EXPECT_EQ(db.Path(), data / "brasslyn.db");
        EXPECT_TRUE(db.SetAsidePath().empty());

        // SQLite keeps this setting per connection and not in the file, so it must be asked
        // through the database's own connection. WAL mode is recorded in the file, which is why a
        // separate raw connection can check it later.
        Statement sync = db.Prepare("PRAGMA synchronous");
        ASSERT_EQ(sync.Step("reading synchronous"), SQLITE_ROW);
        EXPECT_EQ(sync.ColumnInt(0), 1) << "expected NORMAL";
        ExpectUsable(db);
    }
    ASSERT_TRUE(fs::exists(data / "brasslyn.db"));
    RawDb raw(data / "brasslyn.db");
    EXPECT_EQ(raw.Query("PRAGMA journal_mode")[0][0], "wal");
    EXPECT_EQ(raw.Query("SELECT json FROM saves WHERE key = 'probe'").size(), 1u);
}

TEST(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    TempDir dir;
    Database db(dir.path());
    SaveStore saves(db);
    {
        // Leaving this scope without Commit is what undoes the save. Save still reports success
        // inside it, so its result does not promise that the row outlasts the transaction.
        Transaction transaction(db);
        ASSERT_TRUE(transaction.Active());
        ASSERT_TRUE(saves.Save("dropped", 1));
    }
    {
        Transaction transaction(db);
        ASSERT_TRUE(saves.Save("kept", 2));
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_FALSE(saves.HasKey("dropped"));
    EXPECT_EQ(saves.Load("kept"), nlohmann::json(2));
}

struct DamageCase {
    const char* name;
    // Leaves a damaged file at the given path.
    std::function<void(const fs::path&)> damage;
    // Also puts a journal file beside the damaged one, to check that the two are moved together.
    bool withWal;
};

void WriteText(const fs::path& file) {
    WriteFile(file, std::string(3000, 'x') + "\nnot a database\n");
}

void WriteBadHeader(const fs::path& file) {
    // The length of 16 is given because the header string ends in a zero byte, where a plain C
    // string would stop. The filler then makes the page size field 0x7f7f, which is not a power of
    // two, so the header is recognised but unusable.
    WriteFile(file, std::string("SQLite format 3\0", 16) + std::string(8192, '\x7f'));
}

// A real database whose second page is overwritten with garbage.
void WriteCorruptPages(const fs::path& file) {
    {
        RawDb raw(file);
        raw.Query("CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, json TEXT, updated_at TEXT NOT NULL)");
        for (int i = 0; i < 200; ++i) {
            raw.Query("INSERT INTO saves VALUES(?1, ?2, 'then')",
                      {"key" + std::to_string(i), std::string(100, 'a' + i % 26)});
        }
    }
    std::string bytes = ReadFile(file);
    // 200 rows of 100 letters hold at least 20,000 bytes, so the file should pass 12,288 and the
    // overwrite below lands inside it. The first page keeps its header and schema, so the damage
    // shows only once a later page is read.
    ASSERT_GT(bytes.size(), 3u * 4096);
    bytes.replace(4096, 4096, std::string(4096, '\xab'));
    WriteFile(file, bytes);
}

// GoogleTest finds this by its name and prints the case's name on failure, not the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DatabaseDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DatabaseDamageTest, DamagedFileIsMovedAsideAndAFreshOneUsed) {
    TempDir dir;
    fs::path file = dir.path() / "brasslyn.db";
    GetParam().damage(file);
    // An assertion that fails inside the damage function returns only from that function, so the
    // test has to stop itself here.
    if (HasFatalFailure()) return;
    const std::string original = ReadFile(file);
    const std::string wal = "leftover journal";
    // SQLite pairs a journal with a database by file name, so one left behind would sit beside the
    // fresh file.
    if (GetParam().withWal) WriteFile(file.string() + "-wal", wal);

    LogCapture log;
    {
        Database db(dir.path());
        EXPECT_FALSE(db.IsInMemory());
        EXPECT_EQ(db.Path(), file);

        fs::path aside = db.SetAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), dir.path());
        // Finding the prefix at position 0 is a starts-with test; the rest of the name is left
        // open.
        EXPECT_EQ(aside.filename().string().rfind("brasslyn.db.damaged-", 0), 0u) << aside;
        // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of the failure message.
        EXPECT_TRUE(ReadFile(aside) == original) << "set-aside bytes differ";
        if (GetParam().withWal) {
            EXPECT_TRUE(ReadFile(aside.string() + "-wal") == wal) << "set-aside journal differs";
        }
        EXPECT_NE(log.Text().find("[error]"), std::string::npos);
        EXPECT_NE(log.Text().find(file.string()), std::string::npos) << log.Text();
        EXPECT_NE(log.Text().find(aside.string()), std::string::npos) << log.Text();
        ExpectUsable(db);
    }
    // The fresh file is a good database now: opening it again sets nothing aside and finds the data.
    Database reopened(dir.path());
    EXPECT_TRUE(reopened.SetAsidePath().empty());
    EXPECT_TRUE(SaveStore(reopened).HasKey("probe"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseDamageTest,
                         ::testing::Values(DamageCase{"TextFile", WriteText, false},
                                           DamageCase{"TextFileWithWal", WriteText, true},
                                           DamageCase{"BadHeader", WriteBadHeader, false},
                                           DamageCase{"CorruptPages", WriteCorruptPages, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabaseTest, SecondDamagedFileGetsItsOwnName) {
    TempDir dir;
    fs::path file = dir.path() / "brasslyn.db";
    fs::path first, second;
    WriteFile(file, "first damaged file");
    { first = Database(dir.path()).SetAsidePath(); }
    // The temporary Database above is destroyed at the end of its statement, so the file is closed
    // before it is overwritten here. A repeated set-aside name would lose the first file's bytes,
    // which the reads below would show.
    WriteFile(file, "second damaged file");
    { second = Database(dir.path()).SetAsidePath(); }
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "first damaged file");
    EXPECT_EQ(ReadFile(second), "second damaged file");
}

TEST(DatabaseTest, FallsBackToMemoryWhenTheFolderCannotBeUsed) {
    TempDir dir;
    // A regular file in the middle of the path stops the folder from being made even for root,
    // which permission bits would not.
    fs::path blocker = dir.path() / "blocker";
    WriteFile(blocker, "a file where the data folder should be");

    LogCapture log;
    Database db(blocker / "data");
    EXPECT_TRUE(db.IsInMemory());
    EXPECT_TRUE(db.Path().empty());
    EXPECT_NE(log.Text().find("[error]"), std::string::npos);
    EXPECT_NE(log.Text().find((blocker / "data").string()), std::string::npos) << log.Text();
    ExpectUsable(db);
    EXPECT_EQ(ReadFile(blocker), "a file where the data folder should be");
}

TEST(DatabaseTest, InMemoryDatabaseWorks) {
    Database db = Database::OpenInMemory();
    EXPECT_TRUE(db.IsInMemory());
    ExpectUsable(db);
}

}  // namespace
}  // namespace brasslyn::persist_test
