// Cost of the persistence layer's writes and reads on a profile record of realistic size.
// Run with --benchmark_filter=Persist; each benchmark reports mean, median and spread over repetitions.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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
