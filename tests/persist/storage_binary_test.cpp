// Storage trouble as the player meets it: the real game on the shipped content, started on a data
// folder whose database cannot be written. The saved profile is used, the player is told once in the
// game (a toast), stderr has one line naming the file, and the file is left as it was.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/persist/persist_test_util.h"
#include "tests/scenario/run_binary.h"

namespace brasslyn::persist_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct GameRun {
    brasslyn::testing::RunResult result;
    json state;
};

GameRun RunGame(const fs::path& dataDir, const TempDir& scratch) {
    brasslyn::testing::WriteText(scratch.path() / "script.json", R"([{"frames": 5}])");
    GameRun run;
    run.result = brasslyn::testing::RunBrasslyn("--headless --script '" + (scratch / "script.json") +
                                                "' --state-out '" + (scratch / "state.json") +
                                                "' --data-dir '" + dataDir.string() + "'");
    std::string state = brasslyn::testing::ReadText(scratch.path() / "state.json");
    if (!state.empty()) run.state = json::parse(state);
    return run;
}

int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(StorageBinaryTest, NewerVersionsFileIsPlayedReadOnlyAndTheToastSaysWhy) {
    TempDir scratch("newer");
    fs::path data = scratch.path() / "data";
    GameRun first = RunGame(data, scratch);
    ASSERT_EQ(first.result.exitCode, 0) << first.result.output;
    ASSERT_TRUE(first.state["records"].contains("DataUser"));
    {
        // The player's own progress (music off), in a file a newer version has stamped.
        RawDb raw(data / "brasslyn.db");
        raw.Query(
            "UPDATE saves SET json = json_set(json, '$.isMusic', json('false')) WHERE key = 'DataUser'");
        raw.Query("PRAGMA user_version = 2");
    }
    const std::string before = ReadFile(data / "brasslyn.db");

    GameRun run = RunGame(data, scratch);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(CountOf(run.result.output,
                      "brasslyn: progress cannot be saved to " + (data / "brasslyn.db").string()),
              1)
        << run.result.output;
    EXPECT_EQ(run.state["records"]["DataUser"]["isMusic"], false) << "the saved profile was not used";
    EXPECT_EQ(run.state["platform"]["device"]["toasts"],
              json::array({"Your progress cannot be saved: it was made by a newer version of Brasslyn."}));
    EXPECT_TRUE(ReadFile(data / "brasslyn.db") == before) << "the newer file was written";
}

TEST(StorageBinaryTest, FolderInPlaceOfTheDatabaseIsToldAndLeftAlone) {
    TempDir scratch("folder");
    fs::path data = scratch.path() / "data";
    fs::create_directories(data / "brasslyn.db");
    GameRun run = RunGame(data, scratch);
    EXPECT_EQ(run.result.exitCode, 0) << run.result.output;
    EXPECT_EQ(CountOf(run.result.output, "brasslyn: progress cannot be saved to " +
                                             (data / "brasslyn.db").string() +
                                             ": a folder is in the way of the save file"),
              1)
        << run.result.output;
    EXPECT_EQ(run.state["platform"]["device"]["toasts"],
              json::array({"Your progress cannot be saved: a folder is in the way of the save file."}));
    EXPECT_TRUE(fs::is_directory(data / "brasslyn.db"));
}

}  // namespace
}  // namespace brasslyn::persist_test
