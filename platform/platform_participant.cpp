// Joins the platform to a run: headless runs get the fakes, windowed runs the desktop services;
// the scenario's "platform" step scripts the fakes; the final state shows them.
#include "engine/core/world.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

namespace brasslyn {

namespace {

const bool kJoined = [] {
    auto& p = Participants();
    p.open.push_back([](World& world, const std::string& dataDir) {
        if (world.options().headless)
            UseFakes(world).recording.dataDir = dataDir;
        else
            UseDesktop(world, dataDir);
    });
    p.hooks.push_back([](World& world, ScenarioHooks& hooks) {
        hooks.setPlatform = [&world](const nlohmann::json& settings) -> std::optional<std::string> {
            FakePlatform* fakes = Platform(world).fakes;
            if (!fakes) return "the platform fakes are not in use (this run uses the desktop services)";
            return fakes->Apply(settings);
        };
    });
    p.state.push_back([](World& world, nlohmann::ordered_json& state) {
        auto& services = world.Service<PlatformServices>();
        if (services.backend) state["platform"] = services.backend->State();
    });
    return true;
}();

}  // namespace

}  // namespace brasslyn
