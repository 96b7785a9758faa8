// 500 tweens running at once, as a busy machine-gun scene has them (casing spins and flights,
// recoil, muzzle flash): the cost of one frame of the tween manager, and how many heap allocations
// a frame makes once running (the goal is 0). Allocations are counted by
// bench/alloc_counter.cpp.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/world.h"
#include "engine/motion/tween.h"

#include <tweeny/tweeny.h>

namespace brasslyn {
namespace {

// Each casing spins without end and flies on a short hop; each hop's completion starts the next
// one, so tweens finish and are made every frame, as in play.
struct Casing {
    Transform* tf;
    float direction;
    void Hop() {
        Tween::LocalMoveX(*tf, 3 * direction, 0.25f).SetRelative().SetEase(Ease::Linear).OnComplete([this] {
            direction = -direction;
            Hop();
        });
    }
};

void BM_FiveHundredTweensPerFrame(benchmark::State& state) {
    World world;
    std::vector<Casing> casings;
    casings.reserve(250);
    for (int i = 0; i < 250; ++i) {
        Transform& tf = world.CreateGameObject("casing")->transform();
        Tween::RotateBy(tf, {0, 0, 1}, 360, 1.5f + 0.004f * i).SetEase(Ease::Linear).SetLoops(-1);
        casings.push_back({&tf, 1});
        casings.back().Hop();
    }
    for (int i = 0; i < 60; ++i) world.StepFixed();  // warm up: every pool at its working size
    long framesTimed = 0;
    long before = bench::AllocationCount();
    for (auto _ : state) {
        world.StepFixed();
        ++framesTimed;
    }
    long allocations = bench::AllocationCount() - before;
    state.counters["tweens"] = world.tweens().activeCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / std::max(1L, framesTimed);
}
BENCHMARK(BM_FiveHundredTweensPerFrame)->Unit(benchmark::kMicrosecond);

// The manager alone, without the rest of the frame.
void BM_TweenAdvanceOnly(benchmark::State& state) {
    World world;
    for (int i = 0; i < 500; ++i) {
        Transform& tf = world.CreateGameObject("part")->transform();
        Tween::LocalRotateZ(tf, 30, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    world.StepFixed();
    Time t = world.time();
    long framesTimed = 0;
    long before = bench::AllocationCount();
    for (auto _ : state) {
        t.frameCount++;
        t.timeMicros += kFixedStepMicros;
        t.unscaledTimeMicros += kFixedStepMicros;
        t.deltaMicros = t.unscaledDeltaMicros = kFixedStepMicros;
        world.tweens().Advance(t);
        ++framesTimed;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / std::max(1L, framesTimed);
}
BENCHMARK(BM_TweenAdvanceOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brasslyn

namespace brasslyn {
namespace {

// 10,000 tweens, each moving its own transform's x from 0 to 3 and over again every second, linear:
// one frame (1/60 s) of our tween manager, and of the packaged tweening library (tweeny) driving
// the same transforms the same way.
constexpr int kManyTweens = 10000;

void BM_TenThousandTweensOurs(benchmark::State& state) {
    World world;
    for (int i = 0; i < kManyTweens; ++i) {
        Transform& tf = world.CreateGameObject("part")->transform();
        Tween::LocalMoveX(tf, 3, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    }
    world.StepFixed();
    Time t = world.time();
    for (auto _ : state) {
        t.frameCount++;
        t.timeMicros += kFixedStepMicros;
        t.unscaledTimeMicros += kFixedStepMicros;
        t.deltaMicros = t.unscaledDeltaMicros = kFixedStepMicros;
        world.tweens().Advance(t);
    }
    state.counters["tweens"] = world.tweens().activeCount();
}
BENCHMARK(BM_TenThousandTweensOurs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TenThousandTweensTweeny(benchmark::State& state) {
    World world;
    struct Moving {
        Transform* tf;
        tweeny::tween<float> tween;
    };
    std::vector<Moving> moving;
    moving.reserve(kManyTweens);
    for (int i = 0; i < kManyTweens; ++i) {
        Transform& tf = world.CreateGameObject("part")->transform();
        moving.push_back({&tf, tweeny::from(0.0f).to(3.0f).during(1000000).via(tweeny::easing::linear)});
    }
    for (auto _ : state) {
        for (Moving& m : moving) {
            float x = m.tween.step(static_cast<int32_t>(kFixedStepMicros));
            if (m.tween.progress() >= 1.0f) m.tween.seek(0);
            Vec3 p = m.tf->localPosition();
            p.x = x;
            m.tf->SetLocalPosition(p);
        }
    }
    state.counters["tweens"] = static_cast<double>(moving.size());
}
BENCHMARK(BM_TenThousandTweensTweeny)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace brasslyn
