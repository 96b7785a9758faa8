// Cost of the persistence layer's writes and reads on a profile record of realistic size.
// Run with --benchmark_filter=Persist; each benchmark reports mean, median and spread over repetitions.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/persist/preferences.h"
#include "engine/persist/save_store.h"
#include "game/data/data_user.h"

namespace brasslyn {
namespace {

// The profile as the game stores it, the size a player's profile reaches: every gun of both
// catalogues locked or unlocked, and a challenge record for each handgun.
DataSaveUser MakeProfile() {
    DataSaveUser profile;
    profile.isMusic = true;
    for (int t = 0; t < kHandgunCount + kMachineGunCount; ++t) {
        auto type = static_cast<GunType>(t);
        bool handgun = IsHandgun(type);
        if (t % 3 == 0)
            (handgun ? profile.gunUnlockList : profile.gunMachineUnlockList).push_back(type);
        else
            (handgun ? profile.gunLockDataList : profile.gunMachineLockDataList).emplace_back(type);
    }
    for (int t = 0; t < kHandgunCount; ++t) {
        Challenge c;
        c.gunType = static_cast<GunType>(t);
        c.maxTime = 10.0f + t;
        c.bestTime = 8.5f + t;
        c.hasPiece = t % 3 == 0;
        c.pieceID = t;
        c.isPassed = t < 4;
        profile.gunChallengeList.push_back(c);
    }
    return profile;
}

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brasslyn-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void BM_PersistSaveProfileRecord(benchmark::State& state) {
    BenchDir dir;
    Database db(dir.path());
    SaveStore store(db);
    DataSaveUser profile = MakeProfile();
    for (auto _ : state) {
        ++profile.gunLockDataList[2].numberAds;  // a real save changes something
        benchmark::DoNotOptimize(store.SaveRecord("profile", profile));
    }
}
BENCHMARK(BM_PersistSaveProfileRecord)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The floor of a profile save: the same bytes written by bare SQLite, one prepared statement kept,
// in the same WAL mode and synchronous level the game's database runs in, one commit each.
void BM_SqliteCommitSameBytes(benchmark::State& state) {
    BenchDir dir;
    std::string text = RecordToJson(MakeProfile()).dump();
    sqlite3* db = nullptr;
    if (sqlite3_open((dir.path() / "floor.db").c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open a database");
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE saves(key TEXT PRIMARY KEY NOT NULL, json TEXT, updated_at TEXT NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO saves(key, json, updated_at) VALUES('profile', ?1, ?2)",
                       -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, "2026-01-01T00:00:00.000Z", -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("the insert failed");
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteCommitSameBytes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PersistLoadProfileRecord(benchmark::State& state) {
    BenchDir dir;
    Database db(dir.path());
    SaveStore store(db);
    store.SaveRecord("profile", MakeProfile());
    DataSaveUser loaded;
    for (auto _ : state) benchmark::DoNotOptimize(store.LoadRecord("profile", loaded));
}
BENCHMARK(BM_PersistLoadProfileRecord)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One write-through preference write: its own small transaction.
void BM_PersistPreferenceSetInt(benchmark::State& state) {
    BenchDir dir;
    Database db(dir.path());
    Preferences prefs(db);
    int value = 0;
    for (auto _ : state) prefs.SetInt("Coin", ++value);
}
BENCHMARK(BM_PersistPreferenceSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brasslyn
