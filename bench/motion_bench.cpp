// 500 tweens running at once, as a busy machine-gun scene has them (casing spins and flights,
// recoil, muzzle flash): the cost of one frame of the tween manager, and how many heap allocations
// a frame makes once running (the goal is 0). Allocations are counted by replacing operator new in
// this binary.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/world.h"
#include "engine/motion/tween.h"

namespace {
std::atomic<long> g_allocations{0};
}

// g++ sees the replaced operator delete inlined next to a new-expression and warns of a mismatch
// it does not have: both sides are malloc and free here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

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
    long before = g_allocations.load();
    for (auto _ : state) {
        world.StepFixed();
        ++framesTimed;
    }
    long allocations = g_allocations.load() - before;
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
    long before = g_allocations.load();
    for (auto _ : state) {
        t.frameCount++;
        t.timeMicros += kFixedStepMicros;
        t.unscaledTimeMicros += kFixedStepMicros;
        t.deltaMicros = t.unscaledDeltaMicros = kFixedStepMicros;
        world.tweens().Advance(t);
        ++framesTimed;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / std::max(1L, framesTimed);
}
BENCHMARK(BM_TweenAdvanceOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brasslyn
