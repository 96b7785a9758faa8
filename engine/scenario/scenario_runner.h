#pragma once
// Plays a scenario script: a JSON array of steps, each an object with one action key. The runner
// is called once before every frame and feeds the input layer as a player's finger would.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scenario/scenario_steps.h"

namespace brasslyn {

struct StepType;

class World;
class GameObject;

struct ScenarioHooks {
    // Each returns an error message, or nothing when it worked.
    std::function<std::optional<std::string>(const std::string& key, const nlohmann::json& value)> setPref;
    std::function<std::optional<std::string>(const nlohmann::json& settings)> setPlatform;
    std::function<std::optional<std::string>(const std::string& key, const nlohmann::json& record)> setRecord;
    std::function<std::optional<std::string>(const std::string& path)> screenshot;
    std::function<void()> quit;
};

class ScenarioRunner {
  public:
    ScenarioRunner(World& world, nlohmann::json steps, ScenarioHooks hooks);

    // Checks the script's shape before anything runs; returns the first problem.
    static std::optional<std::string> Validate(const nlohmann::json& steps);

    // Runs the script's leading "pref" and "platform" steps, before the first scene is loaded:
    // they are the device as the game finds it at launch. False when one of them failed.
    bool RunLaunchSteps();
    // Runs what is due before the next frame. False once the script has ended or failed. A wait
    // under way only counts the frame, so a long wait costs the frames it spans nothing.
    bool BeforeFrame() {
        if (waitingUntilMicros_ != 0 && time_->unscaledTimeMicros < waitingUntilMicros_) {
            ++tick_;
            return true;
        }
        return RunDueSteps();
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    size_t currentStep() const { return index_; }

    // The object a target names, or nullptr with the reason in error.
    static GameObject* ResolveTarget(World& world, const nlohmann::json& target, std::string& error);
    static std::optional<Vec2> ResolvePoint(World& world, const nlohmann::json& target, std::string& error);

  private:
    bool RunDueSteps();
    StepResult RunGuarded(const nlohmann::json& step);
    // The current step's type and value, looked up once when the step begins (a wait of many
    // frames then costs the runner almost nothing between them).
    const StepType* currentType_ = nullptr;
    const nlohmann::json* currentValue_ = nullptr;
    size_t typedIndex_ = static_cast<size_t>(-1);
    StepResult Fail(const std::string& message);

    World& world_;
    nlohmann::json steps_;
    ScenarioHooks hooks_;
    size_t index_ = 0;
    int tick_ = 0;  // frames handed out within the current step
    bool finished_ = false;
    std::string error_;
    int64_t waitUntilMicros_ = 0;
    const Time* time_;
    int64_t waitingUntilMicros_ = 0;  // while a wait runs, the time it ends; else 0
    Vec2 pointer_, start_;
};

}  // namespace brasslyn
