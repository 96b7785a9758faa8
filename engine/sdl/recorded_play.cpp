#include "engine/sdl/recorded_play.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scenario/play_recorder.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/scenario/state_dump.h"
#include "engine/scene/scene_manager.h"

namespace brasslyn {

int RunRecordedWindow(World& world, WindowOptions window, const std::string& path,
                      const std::string& localNow) {
    ScenarioHooks hooks;
    InstallScenarioHooks(world, hooks);
    nlohmann::json launch = RecordingLaunchSteps(world, localNow, path);
    ScenarioRunner runner(world, launch, hooks);
    if (!runner.RunLaunchSteps())
        Debug::LogError("Recorded play: a launch step did not run: {}", runner.error());
    // The start scene is built after the launch steps, as in a headless run.
    world.scenes().LoadScene(0);
    world.scenes().Process();
    PlayRecorder recorder(world, path, launch);
    recorder.Attach();
    recorder.Write();  // a file that cannot be written is told now, not when the window closes
    window.fixedStep = true;
    window.rememberPlace = false;  // what the window backend stores would not be in the replay
    window.paused = [&recorder](bool away) { recorder.Focus(!away); };
    window.afterFrame = [&recorder] { recorder.AfterFrame(); };
    int code = RunWindowed(world, window);
    recorder.Write();
    return code;
}

}  // namespace brasslyn
