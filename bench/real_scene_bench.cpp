// The real game, as the scenario runner plays it in the headless app, from the start-up scene with
// the shipped content. Each frame's world step is timed and its heap allocations counted (the
// runner's own work before the frame is not).
//
// Handgun: through the menu and the handgun selection to the Beretta in the shooting view, loaded,
// infinite ammunition switched on in the settings, and then steady firing: a trigger tap every
// 0.23 s (press, release, 0.2 s), five seconds to warm the pools, then eighteen. Reports the median
// frame of each scene, and for the firing the median frame, the press frames and the allocations a
// frame once the warm-up has filled the pools. The script is played three times: the medians are
// over every frame of the three plays, and the worst press frame is the dearest of the press frames
// each taken at its cheapest of the three plays. The plays are frame for frame the same, so this
// keeps the dearest work a press does and drops what the machine did to one play (another program
// taking the processor for a moment lands on a different frame in each play).
//
// Machine gun: the scene loaded from the menu, the SIG MG 710-3 (the fastest belt gun) unlocked with
// its rewarded ads and opened, then the fire button held: ten seconds to warm the pools, then sixty
// of the busiest frames there are (casings and links in flight all the time). The bench keeps the
// belt fed as the machine-gun rig does (rounds and belt topped up before they run out), so the fire
// never stops for a reload. Reports the median frame and the allocations a frame of the held fire.
// Run with --benchmark_filter=Real.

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
#include "bench/bench_support.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "engine/scene/scene_manager.h"
#include "game/base/gun_events.h"
#include "game/handgun/player.h"
#include "game/machinegun/bullet_controller.h"
#include "game/machinegun/gun_controller_machine.h"
#include "game/machinegun/gun_shoot_machine.h"

namespace brasslyn {
namespace {

using Json = nlohmann::json;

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

constexpr int kPlays = 3;
constexpr size_t kFramesPerPhase = 8192;  // more than any phase of a play takes

// What one play of a script measured, frame by frame, by phase.
struct FrameLog {
    std::vector<double> micros[kPhaseCount];
    std::vector<double> press;  // firing frames in which the finger went down
    long long allocations[kPhaseCount] = {};
};

// Plays the script in a fresh world with its own data folder: setup(world) before the start-up
// scene loads, beforeFrame(world, phase) before each frame, outside the timing. Returns the
// runner's error, or "".
template <class Setup, class BeforeFrame>
std::string Play(const Script& script, FrameLog& log, Setup&& setup, BeforeFrame&& beforeFrame) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brasslyn-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "no temporary folder";
    std::string failure;
    {
        WorldOptions options;
        options.content = bench::ShippedContent();
        options.headless = true;
        World world(options);
        OpenGameServices(world, pattern);
        world.input().SetScreenSize(1280, 720);
        ScenarioHooks hooks;
        InstallScenarioHooks(world, hooks);
        ScenarioRunner runner(world, script.steps, hooks);
        setup(world);
        // Room for every frame up front, as the rigs keep it: a log that grew between frames would
        // move its samples through the cache the next frame runs in.
        for (auto& frames : log.micros) frames.reserve(frames.size() + kFramesPerPhase);
        log.press.reserve(log.press.size() + kFramesPerPhase);
        if (runner.RunLaunchSteps()) {
            world.scenes().LoadScene(0);
            world.scenes().Process();
        }
        while (runner.BeforeFrame()) {
            Phase phase = script.PhaseAt(runner.currentStep());
            beforeFrame(world, phase);
            long long before = bench::AllocationCount();
            auto t0 = std::chrono::steady_clock::now();
            world.StepFixed();
            auto t1 = std::chrono::steady_clock::now();
            log.allocations[phase] += bench::AllocationCount() - before;
            double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            log.micros[phase].push_back(us);
            if (phase == kFiring && world.input().rawPointerDown()) log.press.push_back(us);
        }
        if (runner.failed()) failure = runner.error();
        world.SendApplicationQuit();
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return failure;
}

// Counts the shots of the firing phase. Added before any scene subscribes, so it is never moved by
// a listener joining.
auto CountShotsWhileFiring(const Phase& current, int& shots) {
    return [&current, &shots](World& world) {
        world.Service<GunEvents>().shot.AddListener([&current, &shots](int) {
            if (current == kFiring) ++shots;
        });
    };
}

double PerFrame(long long allocations, const std::vector<double>& frames) {
    return frames.empty() ? 0 : static_cast<double>(allocations) / static_cast<double>(frames.size());
}

void BM_RealHandgunScene(benchmark::State& state) {
    Script script = HandgunScript();
    FrameLog log;
    std::vector<double> cheapestPress;  // each press frame at its cheapest over the plays
    int shots = 0;
    std::string failure;
    for (auto _ : state) {
        for (int play = 0; play < kPlays && failure.empty(); ++play) {
            Phase current = kStartUp;
            size_t pressesBefore = log.press.size();
            failure = Play(script, log, CountShotsWhileFiring(current, shots),
                           [&](World&, Phase phase) { current = phase; });
            for (size_t i = pressesBefore; i < log.press.size(); ++i) {
                size_t at = i - pressesBefore;
                if (at < cheapestPress.size())
                    cheapestPress[at] = std::min(cheapestPress[at], log.press[i]);
                else
                    cheapestPress.push_back(log.press[i]);
            }
        }
    }
    shots /= kPlays;
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    state.counters["startup_median_us"] = bench::Median(log.micros[kStartUp]);
    state.counters["menu_median_us"] = bench::Median(log.micros[kMenu]);
    state.counters["selection_median_us"] = bench::Median(log.micros[kSelection]);
    state.counters["ingame_median_us"] = bench::Median(log.micros[kInGame]);
    state.counters["firing_median_us"] = bench::Median(log.micros[kFiring]);
    state.counters["press_median_us"] = bench::Median(log.press);
    state.counters["press_worst_us"] =
        cheapestPress.empty() ? 0 : *std::max_element(cheapestPress.begin(), cheapestPress.end());
    state.counters["presses"] = static_cast<double>(cheapestPress.size());
    state.counters["firing_frames"] = static_cast<double>(log.micros[kFiring].size()) / kPlays;
    state.counters["firing_allocs_per_frame"] = PerFrame(log.allocations[kFiring], log.micros[kFiring]);
    state.counters["shots"] = shots;
    state.counters["shots_per_second"] =
        shots * 60.0 * kPlays / std::max<double>(1, log.micros[kFiring].size());
    if (shots == 0) state.SkipWithError("the gun never fired: the script no longer reaches the firing");
}
// Five repetitions of the three plays, taken in turn with the floors (see bench_main.cpp); the
// table keeps the median.
BENCHMARK(BM_RealHandgunScene)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

Script MachineGunScript() {
    Script s;
    s.Begin(kStartUp);
    s.Add(R"([{"pref": {"Full_Tutorial": 1}}, {"platform": {"rewardedReady": true, "adSeconds": 0.2}},
              {"wait": 11}])");
    s.Begin(kMenu);
    s.Add(R"([{"load": "MachineGun"}, {"wait": 1.5}])");
    s.Begin(kSelection);
    for (int i = 0; i < 10; ++i) s.Add(R"([{"tap": "McScreenSelect.btnNext"}, {"wait": 0.3}])");
    for (int i = 0; i < 3; ++i) s.Add(R"([{"tap": "McScreenSelect.btnSelect"}, {"wait": 1.2}])");
    s.Add(R"([{"tap": "McScreenSelect.btnSelect"}, {"wait": 1.5}])");
    s.Begin(kInGame);
    s.Add(R"([{"press": "McInGameShoot.btnShoot"}])");
    s.Begin(kWarmFiring);
    s.Add(R"([{"wait": 10}])");
    s.Begin(kFiring);
    s.Add(R"([{"wait": 60}, {"release": "McInGameShoot.btnShoot"}])");
    return s;
}

int CasingsAndLinksInFlight(GunControllerMachine& gun) {
    int n = 0;
    if (Transform* port = gun.gunShoot ? gun.gunShoot->tfBulletDrop.get() : nullptr)
        for (Transform* child : port->children()) n += child->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void BM_RealMachineGunScene(benchmark::State& state) {
    Script script = MachineGunScript();
    FrameLog log;
    int shots = 0, busiest = 0;
    std::string failure;
    for (auto _ : state) {
        Phase current = kStartUp;
        Ref<GunControllerMachine> gun;
        Ref<BulletController> belt;
        failure = Play(script, log, CountShotsWhileFiring(current, shots), [&](World& world, Phase phase) {
            current = phase;
            if (phase < kWarmFiring) return;
            if (!gun) {
                Player* player = world.FindObjectOfType<Player>();
                gun = player ? player->gunControllerMachine.get() : nullptr;
                if (gun)
                    for (auto& e : gun->gunElementList)
                        if (auto* b = dynamic_cast<BulletController*>(e.get())) belt = b;
            }
            if (gun && belt && gun->bulletCount < 10) {  // keep the belt full without a reload pause
                gun->bulletCount = gun->gundata.gunConfig.maxBullet;
                belt->OnReloadDone();
            }
            if (gun && phase == kFiring) busiest = std::max(busiest, CasingsAndLinksInFlight(*gun));
        });
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    state.counters["selection_median_us"] = bench::Median(log.micros[kSelection]);
    state.counters["firing_median_us"] = bench::Median(log.micros[kFiring]);
    state.counters["firing_worst_us"] =
        log.micros[kFiring].empty()
            ? 0
            : *std::max_element(log.micros[kFiring].begin(), log.micros[kFiring].end());
    state.counters["firing_frames"] = static_cast<double>(log.micros[kFiring].size());
    state.counters["firing_allocs_per_frame"] = PerFrame(log.allocations[kFiring], log.micros[kFiring]);
    state.counters["casings_and_links_in_flight"] = busiest;
    state.counters["shots"] = shots;
    if (shots == 0)
        state.SkipWithError("the machine gun never fired: the script no longer reaches the firing");
}
// Five repetitions, taken in turn with the floors (see bench_main.cpp); the table keeps the median.
BENCHMARK(BM_RealMachineGunScene)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasslyn
