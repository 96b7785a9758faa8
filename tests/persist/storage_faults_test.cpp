// The storage failures a player meets: a read-only data folder, a full disk, a folder where the
// database should be, a file from a newer version of the game and a file of another program. In each
// the saved progress that can be read is used and never overwritten, the trouble is told once (stderr
// names the file and the cause, the player gets plain words), and saves are retried until they work.
#include <gtest/gtest.h>

#include "engine/persist/database.h"
#include "engine/persist/preferences.h"
#include "engine/persist/save_store.h"
#include "tests/persist/faulty_vfs.h"
#include "tests/persist/persist_test_util.h"

namespace brasslyn::persist_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Trouble = Database::Trouble;

// Routes a database's file access through the test VFS, whose readOnly and full switches the tests
// flip while the database is open. PlantProfile opens without these options.
Database::Options Faulty() {
    Database::Options options;
    options.vfs = FaultyVfs::kName;
    return options;
}

// A healthy profile on disk: one record and one preference.
void PlantProfile(const fs::path& dir, int round = 1) {
    // The connection closes when the helper returns, so the test starts from a file at rest.
    // ASSERT_TRUE needs a function returning void, and a failure ends this helper, not the calling
    // test.
    Database db(dir);
    ASSERT_TRUE(SaveStore(db).Save("DataUser", {{"round", round}}));
    Preferences prefs(db);
    prefs.SetInt("Full_Tutorial", 1);
    ASSERT_TRUE(prefs.Flush());
}

// Reads the committed record over a separate connection. A missing row gives a null json, which
// compares unequal to any expected object.
json StoredRecord(const fs::path& dir) {
    RawDb raw(dir / "brasslyn.db");
    auto rows = raw.Query("SELECT json FROM saves WHERE key = 'DataUser'");
    return rows.empty() ? json() : json::parse(rows[0][0]);
}

// Directory iteration has no defined order, hence the sort. Every entry is listed, so an empty
// result also rules out leftover journal files.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the stderr lines that tell of the trouble, and checks they name the file.
int TroubleLines(const std::string& err, const fs::path& file) {
    // Searching on from at + 1 steps past the hit just counted. The path is looked for from the
    // hit onwards, so a mention earlier in the text does not count.
    int lines = 0;
    for (size_t at = err.find("brasslyn: progress cannot be saved to "); at != std::string::npos;
         at = err.find("brasslyn: progress cannot be saved to ", at + 1)) {
        ++lines;
        EXPECT_NE(err.find(file.string(), at), std::string::npos) << err;
    }
    return lines;
}

class StorageFaultTest : public ::testing::Test {
  protected:
    // These members outlive the locals of a test body, so databases opened there are closed before
    // the VFS scope ends and the directory is destroyed.
    TempDir dir;
    FaultyVfs::Scope healthyAfter;
    LogCapture log;
};

TEST_F(StorageFaultTest, ReadOnlyFolderKeepsTheProfileReadableAndSavesOnceWritable) {
    PlantProfile(dir.path());
    // Set before the database is opened, so the constructor itself meets the read-only folder and
    // reports it to the stderr capture already running.
    FaultyVfs::Get().readOnly = true;
    ::testing::internal::CaptureStderr();
    Database db(dir.path(), Faulty());
    std::vector<std::string> told;
    // The constructor has already told of the trouble by now. The two failed saves below meet the
    // same trouble, so they neither call this nor add a stderr line.
    db.onTrouble = [&](const std::string& text) { told.push_back(text); };
    SaveStore saves(db);
    Preferences prefs(db);

    EXPECT_TRUE(db.IsReadOnly()) << log.Text();
    EXPECT_EQ(db.trouble(), Trouble::ReadOnly);
    EXPECT_EQ(saves.Load("DataUser"), json({{"round", 1}}));
    EXPECT_EQ(prefs.GetInt("Full_Tutorial"), 1);
    EXPECT_FALSE(saves.Save("DataUser", {{"round", 2}}));
    EXPECT_FALSE(saves.Save("DataUser", {{"round", 3}}));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TroubleLines(err, dir.path() / "brasslyn.db"), 1) << err;
    EXPECT_TRUE(told.empty()) << "told before the callback was set is the opener's business";

    FaultyVfs::Get().readOnly = false;
    EXPECT_EQ(StoredRecord(dir.path()), json({{"round", 1}})) << "the profile on disk was touched";
    // The same Database and SaveStore recover without being rebuilt: the save tries the file
    // again, and success clears both the trouble and the read-only state.
    EXPECT_TRUE(saves.Save("DataUser", {{"round", 4}}));
    EXPECT_EQ(db.trouble(), Trouble::None);
    EXPECT_FALSE(db.IsReadOnly());
    EXPECT_EQ(StoredRecord(dir.path()), json({{"round", 4}}));
}

TEST_F(StorageFaultTest, FullDiskWithAProfileKeepsItAndRetriesEachSave) {
    PlantProfile(dir.path());
    Database db(dir.path(), Faulty());
    std::vector<std::string> told;
    db.onTrouble = [&](const std::string& text) { told.push_back(text); };
    SaveStore saves(db);
    ASSERT_EQ(saves.Load("DataUser"), json({{"round", 1}}));

    // The disk fills only after a healthy open, so the callback is in place and receives the one
    // message. Two failed saves still make one stderr line and one call.
    FaultyVfs::Get().full = true;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(saves.Save("DataUser", {{"round", 2}}));
    EXPECT_FALSE(saves.Save("DataUser", {{"round", 3}}));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(TroubleLines(err, dir.path() / "brasslyn.db"), 1) << err;
    EXPECT_NE(err.find("full"), std::string::npos) << err;
    ASSERT_EQ(told.size(), 1u);
    // The player's sentence gives the cause without the path, which appears only on stderr.
    EXPECT_EQ(told[0], "Your progress cannot be saved: the disk is full.");
    EXPECT_EQ(db.trouble(), Trouble::DiskFull);

    FaultyVfs::Get().full = false;  // space freed
    // Rounds 2 and 3 were refused with false, and the file goes from round 1 to round 5 through
    // this new save.
    EXPECT_TRUE(saves.Save("DataUser", {{"round", 5}}));
    EXPECT_EQ(db.trouble(), Trouble::None);
    EXPECT_EQ(StoredRecord(dir.path()), json({{"round", 5}}));
}

TEST_F(StorageFaultTest, FullDiskAtFirstStartLeavesNoFilesAndSavesWhenSpaceComes) {
    // No database exists yet, so the file cannot even be created and the run falls back to memory.
    FaultyVfs::Get().full = true;
    ::testing::internal::CaptureStderr();
    Database db(dir.path(), Faulty());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(db.IsInMemory());
    EXPECT_EQ(db.trouble(), Trouble::DiskFull);
    EXPECT_EQ(TroubleLines(err, dir.path() / "brasslyn.db"), 1) << err;
    // The failed attempt must clean up after itself: a partly written brasslyn.db would be met by
    // the next start.
    EXPECT_TRUE(FilesIn(dir.path()).empty())
        << "left behind: " << ::testing::PrintToString(FilesIn(dir.path()));

    SaveStore saves(db);
    // True here means kept for this run, not written to disk; the folder is still empty
    // afterwards.
    EXPECT_TRUE(saves.Save("DataUser", {{"round", 1}})) << "the run keeps its progress in memory";
    EXPECT_TRUE(FilesIn(dir.path()).empty());

    FaultyVfs::Get().full = false;
    // A save is also the moment the file is tried again. With space available the database moves
    // from memory to disk and the record is found there.
    EXPECT_TRUE(saves.Save("DataUser", {{"round", 2}}));
    EXPECT_FALSE(db.IsInMemory());
    EXPECT_EQ(db.trouble(), Trouble::None);
    EXPECT_EQ(StoredRecord(dir.path()), json({{"round", 2}}));
}

TEST_F(StorageFaultTest, FolderNamedLikeTheDatabaseIsLeftAloneAndTold) {
    // The inner folder makes the obstacle non-empty, so removing, replacing or renaming it would
    // show in the checks after opening and after saving.
    fs::create_directories(dir.path() / "brasslyn.db" / "inside");
    ::testing::internal::CaptureStderr();
    // Plain options are enough here, because the obstacle is a real folder and not a simulated
    // fault.
    Database db(dir.path());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(db.IsInMemory());
    EXPECT_EQ(db.trouble(), Trouble::FolderInTheWay);
    EXPECT_EQ(TroubleLines(err, dir.path() / "brasslyn.db"), 1) << err;
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(dir.path() / "brasslyn.db" / "inside"));
    SaveStore saves(db);
    EXPECT_TRUE(saves.Save("DataUser", {{"round", 1}}));
    EXPECT_EQ(saves.Load("DataUser"), json({{"round", 1}}));
    EXPECT_TRUE(fs::is_directory(dir.path() / "brasslyn.db" / "inside"));
}

TEST_F(StorageFaultTest, NewerSchemaOpensReadOnlyAndIsNeverWritten) {
    PlantProfile(dir.path());
    {
        RawDb raw(dir.path() / "brasslyn.db");
        // 7 is above Database::kSchemaVersion, which is what marks the file as newer.
        raw.Query("PRAGMA user_version = 7");
    }
    // Taken after the raw connection has closed, so the new stamp is part of the bytes compared at
    // the end.
    const std::string before = ReadFile(dir.path() / "brasslyn.db");
    ::testing::internal::CaptureStderr();
    Database db(dir.path());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(db.IsReadOnly()) << log.Text();
    EXPECT_EQ(db.trouble(), Trouble::NewerVersion);
    EXPECT_EQ(TroubleLines(err, dir.path() / "brasslyn.db"), 1) << err;
    EXPECT_NE(err.find("newer version"), std::string::npos) << err;
    SaveStore saves(db);
    EXPECT_EQ(saves.Load("DataUser"), json({{"round", 1}}));
    EXPECT_FALSE(saves.Save("DataUser", {{"round", 2}}));
    EXPECT_EQ(Preferences(db).GetInt("Full_Tutorial"), 1);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(ReadFile(dir.path() / "brasslyn.db") == before) << "the newer file was written";
}

// One statement, run on an empty file, that makes it look like the work of another program.
struct ForeignCase {
    const char* name;
    const char* sql;
};

void PrintTo(const ForeignCase& c, std::ostream* os) {
    *os << c.name;
}

class ForeignSchemaTest : public StorageFaultTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignSchemaTest, IsSetAsideAndAFreshOneStarted) {
    const fs::path file = dir.path() / "brasslyn.db";
    {
        RawDb raw(file);
        raw.Query(GetParam().sql);
    }
    const std::string original = ReadFile(file);
    Database db(dir.path());
    EXPECT_FALSE(db.IsInMemory());
    EXPECT_EQ(db.trouble(), Trouble::None);
    ASSERT_FALSE(db.SetAsidePath().empty());
    // rfind with position 0 can match only at the start, so this is a prefix test and leaves the
    // rest of the name open.
    EXPECT_EQ(db.SetAsidePath().filename().string().rfind("brasslyn.db.foreign-", 0), 0u)
        << db.SetAsidePath();
    // Setting aside must keep the other program's content byte for byte.
    EXPECT_TRUE(ReadFile(db.SetAsidePath()) == original);
    EXPECT_NE(log.Text().find("Foreign database"), std::string::npos) << log.Text();
    SaveStore saves(db);
    EXPECT_TRUE(saves.Save("DataUser", {{"round", 1}}));
    EXPECT_EQ(saves.Load("DataUser"), json({{"round", 1}}));
}

// Three separate signs of a foreign file: another application id, a saves table with the wrong
// columns, and tables without saves among them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignSchemaTest,
    ::testing::Values(ForeignCase{"OtherApplicationId", "PRAGMA application_id = 1234"},
                      ForeignCase{"SavesTableOfOtherColumns", "CREATE TABLE saves(id INTEGER, blob BLOB)"},
                      ForeignCase{"OnlyOtherTables", "CREATE TABLE invoices(number INTEGER, total REAL)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageFaultTest, OlderUnstampedFileOfOursIsKeptAndStamped) {
    {
        RawDb raw(dir.path() / "brasslyn.db");
        // SQLite leaves application_id and user_version at 0 unless they are set, so only the
        // columns of saves can show that this file belongs here. Compare SavesTableOfOtherColumns,
        // which is set aside.
        raw.Query("CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, json TEXT, updated_at TEXT NOT NULL)");
        raw.Query("INSERT INTO saves VALUES('DataUser', '{\"round\":9}', 'then')");
    }
    {
        // The block closes the database before the stamps are read back from the file.
        Database db(dir.path());
        EXPECT_TRUE(db.SetAsidePath().empty());
        EXPECT_EQ(SaveStore(db).Load("DataUser"), json({{"round", 9}}));
    }
    RawDb raw(dir.path() / "brasslyn.db");
    EXPECT_EQ(raw.Query("PRAGMA application_id")[0][0], std::to_string(Database::kApplicationId));
    EXPECT_EQ(raw.Query("PRAGMA user_version")[0][0], std::to_string(Database::kSchemaVersion));
}

}  // namespace
}  // namespace brasslyn::persist_test
