#pragma once
// Checks a scenario script must pass before the runner reads it: how deep it nests (checked before
// anything walks it recursively), and the ranges a run can honour that the steps' checks use.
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

// The ranges the steps' numbers are held to.
inline constexpr double kMaxPixels = 1e5;            // drags, moves and screen points
inline constexpr double kMaxAcceleration = 100;      // g, for shakes
inline constexpr int64_t kMaxIndex = 1'000'000;      // instance and build indices
inline constexpr int64_t kMaxScreenPixels = 16'384;  // a screen's width or height

// A finite number from low to high.
bool InRange(const nlohmann::json& v, double low, double high);
// A whole number from 0 to high.
bool IsCount(const nlohmann::json& v, int64_t high);
// [X, Y] (a point or a vector) within kMaxPixels.
bool IsScreenVector(const nlohmann::json& v);

// The step as text, cut to a short excerpt, for messages that name it.
std::string StepExcerpt(const nlohmann::json& step);

}  // namespace brasslyn
