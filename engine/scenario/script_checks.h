#pragma once
// Checks a scenario script must pass before the runner reads it: how deep it nests (checked before
// anything walks it recursively) and whether each step's numbers are in a range a run can honour.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace brasslyn {

// The longest a single step may last, in seconds of game time (a day), and in frames at 60 a second.
inline constexpr double kMaxStepSeconds = 86'400;
inline constexpr int64_t kMaxStepFrames = 86'400 * 60;
// The longest the "background" of a platform step may be (a leap year), in seconds.
inline constexpr double kMaxBackgroundSeconds = 366.0 * 86'400;

// Nothing when the script nests no deeper than the JSON depth limit; walks with its own stack.
std::optional<std::string> CheckScriptDepth(const nlohmann::json& steps);

// Nothing when every number of the step is in range; otherwise what is wrong (without the step).
std::optional<std::string> CheckStepRanges(const nlohmann::json& step, const std::string& action);

// The step as text, cut to a short excerpt, for messages that name it.
std::string StepExcerpt(const nlohmann::json& step);

}  // namespace brasslyn
