// Ten minutes of simulated play of one handgun: load it, rack it, then fire with shake-to-fire and
// infinite ammunition on, a trigger tap now and then. Reports the median cost of a frame and the
// heap allocations per frame once the pools are warm (the goal is none). The rigs fire the gun the
// real scene bench fires (the Beretta, bench/real_scene_bench.cpp), so a figure of the scene set
// beside a rig's compares the same gun's work.
// Run with --benchmark_filter=Handgun.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/bench_support.h"

#include "engine/camera/camera.h"
#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "game/base/gun_events.h"
#include "game/handgun/glock_lock.h"
#include "game/handgun/gun_clip.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/gun_lock.h"
#include "game/handgun/gun_reload_part.h"
#include "game/handgun/gun_trigger.h"
#include "game/handgun/handgun_test_bench.h"
#include "game/handgun/player.h"
#include "game/screens/in_game_shoot.h"
#include "platform/platform.h"

namespace brasslyn {
namespace {

class Session {
  public:
    Session() {
        WorldOptions options;
        options.content = bench::ShippedContent();
        world = std::make_unique<World>(options);
        UseFakes(*world);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(-1, "HandgunTest", world->content()->Document("scenes/handgun_test.json"),
                                  "scenes/handgun_test.json", &errors);
        for (int i = 0; i < 3; ++i) world->StepFixed();
        world->FindObjectOfType<HandgunTestBench>()->SetGun(GunType::Beretta92);
        world->StepFixed();
        player = world->FindObjectOfType<Player>();
        gun = player->gunControler.get();
        player->SetReload(true);
    }

    template <class T>
    T* Part() {
        for (auto& e : gun->gunElementList)
            if (auto* t = dynamic_cast<T*>(e.get())) return t;
        return nullptr;
    }
    Vec2 At(Component& c) {
        Vec2 w = c.GetComponent<Collider2D>()->WorldCentre();
        Vec3 s = Camera::main(*world)->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    void Tap(Component& c) {
        Vec2 p = At(c);
        world->input().QueuePointerDown(p);
        world->StepFixed();
        world->input().QueuePointerUp(p);
        world->StepFixed();
    }
    void Load() {
        Tap(*Part<GunClip>());
        for (int i = 0; i < 60; ++i) world->StepFixed();
        Vec2 p = At(*Part<GunReloadPart>());
        world->input().QueuePointerDown(p);
        world->StepFixed();
        for (int i = 0; i < 12; ++i) {
            p = p + Vec2{0, -40};
            world->input().QueuePointerMove(p);
            world->StepFixed();
        }
        world->input().QueuePointerUp(p);
        for (int i = 0; i < 30; ++i) world->StepFixed();
        if (auto* lock = Part<GunLock>()) Tap(*lock);
        if (auto* lock = Part<GlockLock>()) Tap(*lock);
    }
    // The HUD's shake-to-fire switch, as the player turns it on.
    void TurnShakeOn() {
        if (auto* hud = world->FindObjectOfType<InGameShoot>(); hud && !hud->isShakeOn)
            hud->OnBtnShakeClick();
    }

    // One frame of play: a jolt every 0.25 s (the detector fires at most every 0.5 s), and a
    // trigger tap every 0.75 s.
    void PlayFrame(int64_t frame) {
        Input& input = world->input();
        input.SetSimulatedJolt(frame % 15 == 0 ? Vec3{6, 0, 0} : Vec3{});
        if (frame % 45 == 0) input.QueuePointerDown(trigger);
        if (frame % 45 == 1) input.QueuePointerUp(trigger);
        world->StepFixed();
    }

    std::unique_ptr<World> world;
    Player* player = nullptr;
    GunController* gun = nullptr;
    Vec2 trigger;
};

void BM_HandgunTenMinutes(benchmark::State& state) {
    constexpr int64_t kFrames = 10 * 60 * 60;
    constexpr int64_t kWarmFrames = 60 * 60;  // the first minute fills the pools
    std::vector<double> micros;
    micros.reserve(kFrames);
    long long steadyAllocations = 0;
    int shots = 0;
    for (auto _ : state) {
        Session s;
        s.Load();
        s.TurnShakeOn();
        s.trigger = s.At(*s.Part<GunTrigger>());
        shots = 0;
        s.world->Service<GunEvents>().shot.AddListener([&](int) { ++shots; });
        micros.clear();
        long long allocationsAtWarm = 0;
        for (int64_t f = 0; f < kFrames; ++f) {
            if (f == kWarmFrames) allocationsAtWarm = bench::AllocationCount();
            auto t0 = std::chrono::steady_clock::now();
            s.PlayFrame(f);
            auto t1 = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        steadyAllocations = bench::AllocationCount() - allocationsAtWarm;
        benchmark::DoNotOptimize(s.gun->bulletCount);
    }
    state.counters["median_frame_us"] = bench::Median(micros);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / (kFrames - kWarmFrames);
    state.counters["frames"] = static_cast<double>(kFrames);
    state.counters["shots_per_second"] = shots * 60.0 / static_cast<double>(kFrames);
}
// Five repetitions, taken in turn with the floors (see bench_main.cpp); the table keeps the median.
BENCHMARK(BM_HandgunTenMinutes)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The rig at the real scene's pace (bench/real_scene_bench.cpp): a trigger tap every 14 frames, of
// which every other one fires (the hammer is still coming back from the last shot), so a shot
// every 28 frames; no shaking, five seconds to warm, then a minute. The same taps and shots a
// frame as the real scene's steady firing, without the scene around it: the taps that do not fire
// still pull the trigger and move its parts, so they are part of the gun's work. shots_per_second
// says the pace held.
void BM_HandgunRigAtScenePace(benchmark::State& state) {
    constexpr int64_t kWarmFrames = 5 * 60;
    constexpr int64_t kFrames = kWarmFrames + 60 * 60;
    std::vector<double> micros;
    micros.reserve(kFrames);
    long long steadyAllocations = 0;
    int shots = 0;
    for (auto _ : state) {
        Session s;
        s.Load();
        s.trigger = s.At(*s.Part<GunTrigger>());
        micros.clear();
        shots = 0;
        bool counting = false;
        s.world->Service<GunEvents>().shot.AddListener([&](int) { shots += counting ? 1 : 0; });
        long long allocationsAtWarm = 0;
        Input& input = s.world->input();
        for (int64_t f = 0; f < kFrames; ++f) {
            if (f == kWarmFrames) {
                allocationsAtWarm = bench::AllocationCount();
                counting = true;
            }
            if (f % 14 == 0) input.QueuePointerDown(s.trigger);
            if (f % 14 == 1) input.QueuePointerUp(s.trigger);
            auto t0 = std::chrono::steady_clock::now();
            s.world->StepFixed();
            auto t1 = std::chrono::steady_clock::now();
            if (f >= kWarmFrames)
                micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        steadyAllocations = bench::AllocationCount() - allocationsAtWarm;
        benchmark::DoNotOptimize(s.gun->bulletCount);
    }
    state.counters["median_frame_us"] = bench::Median(micros);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / (kFrames - kWarmFrames);
    state.counters["shots_per_second"] = shots * 60.0 / static_cast<double>(kFrames - kWarmFrames);
}
BENCHMARK(BM_HandgunRigAtScenePace)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasslyn
