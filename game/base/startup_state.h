#pragma once
// Whether the start-up routine is still running, so scene components below the start-up flow can
// leave to it what it does in order (the first player's torch and effect settings).
// One per world: World::Service<StartupState>().
namespace brasslyn {

struct StartupState {
    enum class Phase { None, Starting, Ready };  // None: no start-up coordinator in this world
    Phase phase = Phase::None;
    bool starting() const { return phase == Phase::Starting; }
};

}  // namespace brasslyn
