/*
 * Runs the functions that subsystems have added to shared lists, in the order they were added, to
 * open services, install hooks and complete the state dump.
 */
#include "engine/scenario/state_dump.h"

#include "engine/core/world.h"
#include "engine/scenario/scenario_runner.h"

namespace brasslyn {

RunParticipants& Participants() {
    // Built on the first call, so static initialisers in other files can already add to it.
    static RunParticipants participants;
    return participants;
}

void OpenGameServices(World& world, const std::string& dataDir) {
    for (auto& f : Participants().open) f(world, dataDir);
}

void InstallScenarioHooks(World& world, ScenarioHooks& hooks) {
    for (auto& f : Participants().hooks) f(world, hooks);
}

nlohmann::ordered_json DumpState(World& world) {
    nlohmann::ordered_json state;
    state["scene"] = {{"index", world.activeScene().buildIndex}, {"name", world.activeScene().name}};
    for (auto& f : Participants().state) f(world, state);
    return state;
}

}  // namespace brasslyn
