// Cost of the persistence layer's writes and reads on a profile record of realistic size.
// Run with --benchmark_filter=Persist; each benchmark reports mean, median and spread over repetitions.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/persist/preferences.h"
#include "engine/persist/save_store.h"

namespace brasslyn {
namespace {

struct BenchGunLock {
    int type = 0;
    bool isLock = true;
    int adsWatched = 0;

    template <class V>
    void Reflect(V& v) {
        v("type", type);
        v("isLock", isLock);
        v("adsWatched", adsWatched);
    }
};

struct BenchChallenge {
    int gunType = 0;
    float maxTime = 60.0f;
    float bestTime = 0.0f;
    bool hasPiece = false;
    int pieceID = -1;
    bool isPassed = false;

    template <class V>
    void Reflect(V& v) {
        v("gunType", gunType);
        v("maxTime", maxTime);
        v("bestTime", bestTime);
        v("hasPiece", hasPiece);
        v("pieceID", pieceID);
        v("isPassed", isPassed);
    }
};

struct BenchProfile {
    std::vector<BenchGunLock> gunLockDatas;
    std::vector<BenchChallenge> challengeDatas;
    bool isRemoveAds = false;
    bool isSoundOn = true;
    bool isVibrateOn = true;
    bool isFlashOn = true;
    int selectedGun = 0;
    std::string playerName = "Player";
    std::string lastVersion = "1.0.0";

    template <class V>
    void Reflect(V& v) {
        v("gunLockDatas", gunLockDatas);
        v("challengeDatas", challengeDatas);
        v("isRemoveAds", isRemoveAds);
        v("isSoundOn", isSoundOn);
        v("isVibrateOn", isVibrateOn);
        v("isFlashOn", isFlashOn);
        v("selectedGun", selectedGun);
        v("playerName", playerName);
        v("lastVersion", lastVersion);
    }
};

BenchProfile MakeProfile() {
    BenchProfile profile;
    for (int i = 0; i < 24; ++i) profile.gunLockDatas.push_back({i, i > 3, i % 5});
    for (int i = 0; i < 12; ++i)
        profile.challengeDatas.push_back({i, 60.0f, 12.5f + i, i % 2 == 0, 200 + i, i < 4});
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
    BenchProfile profile = MakeProfile();
    for (auto _ : state) {
        ++profile.gunLockDatas[7].adsWatched;  // a real save changes something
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
    BenchProfile loaded;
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
