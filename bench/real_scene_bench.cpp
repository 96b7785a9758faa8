// The real game, as the scenario runner plays it in the headless app: from the start-up scene with
// the shipped content, through the menu and the handgun selection, to the Beretta in the shooting
// view, loaded, infinite ammunition switched on in the settings, and then steady firing: a trigger
// tap every 0.23 s (press, release, 0.2 s), five seconds to warm the pools, then eighteen. Each frame's
// world step is timed and its heap allocations counted (the runner's own work before the frame is
// not). Reports the median frame of each scene, and for the firing the median frame, the press
// frames and the allocations a frame once the warm-up has filled the pools.
// Run with --benchmark_filter=RealHandgun.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/alloc_counter.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "engine/scene/scene_manager.h"
#include "game/base/gun_events.h"

namespace brasslyn {
namespace {

using Json = nlohmann::json;

std::shared_ptr<const ContentLibrary> Content() {
    static std::shared_ptr<const ContentLibrary> content = [] {
        std::vector<ContentError> errors;
        return ContentLibrary::Load(BRASSLYN_BENCH_CONTENT, errors);
    }();
    return content;
}

enum Phase { kStartUp, kMenu, kSelection, kInGame, kWarmFiring, kFiring, kPhaseCount };

// The script, and the step at which each phase begins.
struct Script {
    Json steps = Json::array();
    size_t phaseStart[kPhaseCount] = {};

    void Begin(Phase phase) { phaseStart[phase] = steps.size(); }
    void Add(const char* text) {
        for (const Json& s : Json::parse(text)) steps.push_back(s);
    }
    Phase PhaseAt(size_t step) const {
        int phase = 0;
        for (int p = 0; p < kPhaseCount; ++p)
            if (step >= phaseStart[p]) phase = p;
        return static_cast<Phase>(phase);
    }
};

Script HandgunScript() {
    Script s;
    s.Begin(kStartUp);
    s.Add(R"([{"pref": {"Full_Tutorial": 1}}, {"wait": 11}])");
    s.Begin(kMenu);
    s.Add(R"([{"wait": 1}, {"tap": "ScreenMenu.OnGun4Mode"}, {"wait": 1.5}])");
    s.Begin(kSelection);
    s.Add(R"([{"tap": "ScreenSelect.btnNext"}, {"wait": 0.5}, {"tap": "ScreenSelect.btnNext"}, {"wait": 0.5},
              {"tap": "ScreenSelect.btnSelect"}, {"wait": 2}])");
    s.Begin(kInGame);
    s.Add(R"([{"tap": "ScreenInGame.OnBtnDoneClick"}, {"wait": 2},
              {"tap": "GunClip"}, {"wait": 1},
              {"drag": "GunReloadPart", "by": [0, -480], "seconds": 0.2}, {"wait": 0.5},
              {"tap": "GunLock"}, {"wait": 0.5},
              {"tap": "ScreenInGame.OnBtnSettingClick"}, {"wait": 0.5},
              {"tap": "PopupSetting.OnBtnInfinityClick"}, {"wait": 0.2},
              {"tap": "PopupSetting.btnClose"}, {"wait": 0.5}])");
    const char* round = R"([{"tap": "GunTrigger"}, {"wait": 0.2}])";
    s.Begin(kWarmFiring);
    for (int i = 0; i < 20; ++i) s.Add(round);
    s.Begin(kFiring);
    // BRASSLYN_BENCH_ROUNDS lengthens the firing, for a profiler to see enough of it.
    const char* rounds = std::getenv("BRASSLYN_BENCH_ROUNDS");
    int count = rounds ? std::max(1, std::atoi(rounds)) : 80;
    for (int i = 0; i < count; ++i) s.Add(round);
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_RealHandgunScene(benchmark::State& state) {
    Script script = HandgunScript();
    std::vector<double> micros[kPhaseCount], press;
    long long allocations[kPhaseCount] = {};
    int shots = 0;
    std::string failure;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brasslyn-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        {
            WorldOptions options;
            options.content = Content();
            options.headless = true;
            World world(options);
            OpenGameServices(world, pattern);
            world.input().SetScreenSize(1280, 720);
            ScenarioHooks hooks;
            InstallScenarioHooks(world, hooks);
            ScenarioRunner runner(world, script.steps, hooks);
            // Added before any scene subscribes, so it is never moved by a listener joining.
            world.Service<GunEvents>().shot.AddListener([&](int) {
                if (script.PhaseAt(runner.currentStep()) == kFiring) ++shots;
            });
            if (runner.RunLaunchSteps()) {
                world.scenes().LoadScene(0);
                world.scenes().Process();
            }
            while (runner.BeforeFrame()) {
                Phase phase = script.PhaseAt(runner.currentStep());
                long long before = bench::AllocationCount();
                auto t0 = std::chrono::steady_clock::now();
                world.StepFixed();
                auto t1 = std::chrono::steady_clock::now();
                allocations[phase] += bench::AllocationCount() - before;
                double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
                micros[phase].push_back(us);
                if (phase == kFiring && world.input().rawPointerDown()) press.push_back(us);
            }
            if (runner.failed()) failure = runner.error();
            world.SendApplicationQuit();
        }
        std::error_code ec;
        std::filesystem::remove_all(pattern, ec);
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    state.counters["startup_median_us"] = Median(micros[kStartUp]);
    state.counters["menu_median_us"] = Median(micros[kMenu]);
    state.counters["selection_median_us"] = Median(micros[kSelection]);
    state.counters["ingame_median_us"] = Median(micros[kInGame]);
    state.counters["firing_median_us"] = Median(micros[kFiring]);
    state.counters["press_median_us"] = Median(press);
    state.counters["press_worst_us"] = press.empty() ? 0 : *std::max_element(press.begin(), press.end());
    state.counters["presses"] = static_cast<double>(press.size());
    state.counters["firing_frames"] = static_cast<double>(micros[kFiring].size());
    state.counters["firing_allocs_per_frame"] =
        micros[kFiring].empty() ? 0 : static_cast<double>(allocations[kFiring]) / micros[kFiring].size();
    state.counters["shots"] = shots;
    if (shots == 0) state.SkipWithError("the gun never fired: the script no longer reaches the firing");
}
BENCHMARK(BM_RealHandgunScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasslyn
