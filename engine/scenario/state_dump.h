#pragma once
// The hand-over points between the app and the subsystems that join a run: services opened on
// the data folder, the scenario steps they answer, and what they add to the final state dump.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brasslyn {

class World;
struct ScenarioHooks;

// Each subsystem that takes part adds its functions here (see state_dump.cpp).
struct RunParticipants {
    std::vector<std::function<void(World&, const std::string& dataDir)>> open;
    std::vector<std::function<void(World&, ScenarioHooks&)>> hooks;
    std::vector<std::function<void(World&, nlohmann::ordered_json&)>> state;
};
RunParticipants& Participants();

void OpenGameServices(World& world, const std::string& dataDir);
void InstallScenarioHooks(World& world, ScenarioHooks& hooks);
// {"scene": {"index", "name"}, ...what the participants add}
nlohmann::ordered_json DumpState(World& world);

}  // namespace brasslyn
