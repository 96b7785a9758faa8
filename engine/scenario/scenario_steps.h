#pragma once
// Every step a scenario script can hold, in one table: its name (the step's action key), the check
// of its JSON, what it does, and how many frames it takes. The runner, the script check and the
// "no known action" message all read this table.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace brasslyn {

class World;
struct ScenarioHooks;

// What one call of a step's action did with the frame that follows.
enum class StepResult {
    Frame,          // the step goes on: this call takes the next frame, and it is called again after it
    Done,           // the step is over without taking a frame; the next step runs at once
    DoneWithFrame,  // the step is over and this call takes the next frame
    Failed,         // the run stops with the error
    Quit,           // the run ends here
};

// What a step's action works on. The finger (pointer) and the drag start are shared with the steps
// around it, so a release lands where the last press or move left the finger.
struct StepRun {
    World& world;
    const ScenarioHooks& hooks;
    const nlohmann::json& step;
    const nlohmann::json& value;  // step[name]
    int tick;                     // how many times the action ran before within this step
    Vec2& pointer;
    Vec2& dragStart;
    int64_t& waitUntilMicros;
    std::string error;  // the reason, with Failed

    StepResult Fail(std::string message) {
        error = std::move(message);
        return StepResult::Failed;
    }
};

// The frames a step takes: a count known from its JSON, or kUntilItsTime for a wait (frames until
// that much real time has passed).
inline constexpr int kUntilItsTime = -1;

struct StepType {
    const char* name;
    // Nothing when the step's JSON is good, else what is wrong with it (the caller says which step).
    std::optional<std::string> (*check)(const nlohmann::json& step, const nlohmann::json& value);
    StepResult (*act)(StepRun& run);
    int (*frames)(const nlohmann::json& step, const nlohmann::json& value);
    // Leading steps of these types run before the start-up scene is built: the device at launch.
    bool atLaunch;
};

// The table, in the order a step's keys are looked up: a step's action is the first of these
// names it holds.
std::span<const StepType> StepTypes();
// The type of a step (an object), or nullptr when it holds no known action.
const StepType* FindStepType(const nlohmann::json& step);
// "wait, frames, tap, ...": the names, for messages.
std::string KnownStepNames();

// A step's frames at the fixed step (a wait's time counted in frames), for tools and tests.
int FramesTakenAtFixedStep(const StepType& type, const nlohmann::json& step);

}  // namespace brasslyn
