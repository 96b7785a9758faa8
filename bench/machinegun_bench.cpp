// The busiest machine-gun frame: the belt gun with the fastest fire rate (SIG MG 710-3, 0.07 s a
// round) held down on the fire button, so about 40 cases and links are in flight at once. Reports
// the median logic cost of a frame and the heap allocations per frame once the pools are warm (the
// goal is none). The bench keeps the gun fed by itself (rounds and belt topped up every 40 shots)
// so the fire never stops for a reload.
// Run with --benchmark_filter=MachineGun.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "bench/bench_support.h"

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scenario/target_locator.h"
#include "game/handgun/player.h"
#include "game/machinegun/btn_shoot.h"
#include "game/machinegun/bullet_controller.h"
#include "game/machinegun/gun_controller_machine.h"
#include "game/machinegun/machinegun_test_bench.h"
#include "platform/platform.h"

namespace brasslyn {
namespace {

int CasingsInFlight(GunControllerMachine& gun) {
    int n = 0;
    if (Transform* port = gun.gunShoot ? gun.gunShoot->tfBulletDrop.get() : nullptr)
        for (Transform* child : port->children()) n += child->gameObject().activeSelf() ? 1 : 0;
    return n;
}

void BM_MachineGunBusiestFrame(benchmark::State& state) {
    constexpr int kWarmFrames = 600;
    constexpr int kFrames = 60 * 60;
    std::vector<double> micros;
    micros.reserve(kFrames);
    long long steadyAllocations = 0;
    int busiestCasings = 0;
    for (auto _ : state) {
        WorldOptions options;
        options.content = bench::ShippedContent();
        auto world = std::make_unique<World>(options);
        UseFakes(*world);
        std::vector<ContentError> errors;
        world->ReplaceActiveScene(-1, "MachineGunTest",
                                  world->content()->Document("scenes/machinegun_test.json"),
                                  "scenes/machinegun_test.json", &errors);
        world->FindObjectOfType<MachineGunTestBench>()->gunType = GunType::SIV;
        for (int i = 0; i < 3; ++i) world->StepFixed();
        GunControllerMachine* gun = world->FindObjectOfType<Player>()->gunControllerMachine.get();
        BulletController* belt = nullptr;
        for (auto& e : gun->gunElementList)
            if (auto* b = dynamic_cast<BulletController*>(e.get())) belt = b;
        BtnShoot* button = world->FindObjectOfType<BtnShoot>();
        world->input().QueuePointerDown(*LocateOnScreen(*world, button->gameObject()));

        micros.clear();
        long long allocationsAtWarm = 0;
        for (int f = 0; f < kWarmFrames + kFrames; ++f) {
            if (f == kWarmFrames) allocationsAtWarm = bench::AllocationCount();
            if (gun->bulletCount < 10) {  // keep the belt full without a reload pause
                gun->bulletCount = gun->gundata.gunConfig.maxBullet;
                belt->OnReloadDone();
            }
            auto t0 = std::chrono::steady_clock::now();
            world->StepFixed();
            auto t1 = std::chrono::steady_clock::now();
            if (f >= kWarmFrames) {
                micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                busiestCasings = std::max(busiestCasings, CasingsInFlight(*gun));
            }
        }
        steadyAllocations = bench::AllocationCount() - allocationsAtWarm;
        benchmark::DoNotOptimize(gun->bulletCount);
    }
    state.counters["median_frame_us"] = bench::Median(micros);
    state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) / kFrames;
    state.counters["casings_and_links_in_flight"] = busiestCasings;
}
// Five repetitions, taken in turn with the floors (see bench_main.cpp); the table keeps the median.
BENCHMARK(BM_MachineGunBusiestFrame)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brasslyn
