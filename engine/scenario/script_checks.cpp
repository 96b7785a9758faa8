#include "engine/scenario/script_checks.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/text_guard.h"

namespace brasslyn {

namespace {

constexpr size_t kExcerptChars = 80;
constexpr double kMaxPixels = 1e5;        // drags, moves and screen points
constexpr double kMaxAcceleration = 100;  // g, for shakes
constexpr int64_t kMaxIndex = 1'000'000;  // instance and build indices

bool InRange(const nlohmann::json& v, double low, double high) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && d >= low && d <= high;
}

bool IsCount(const nlohmann::json& v, int64_t high) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(high);
    return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= high;
}

bool IsPoint(const nlohmann::json& v) {
    return v.is_array() && v.size() == 2 && InRange(v[0], -kMaxPixels, kMaxPixels) &&
           InRange(v[1], -kMaxPixels, kMaxPixels);
}

std::optional<std::string> CheckTargetRanges(const nlohmann::json& target) {
    if (!target.is_object()) return std::nullopt;
    if (target.contains("index") && !IsCount(target["index"], kMaxIndex))
        return fmt::format("\"index\" takes a count from 0 to {}", kMaxIndex);
    if (target.contains("screen") && !IsPoint(target["screen"]))
        return fmt::format("\"screen\" takes [X, Y] within {} pixels", kMaxPixels);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckScriptDepth(const nlohmann::json& steps) {
    std::vector<std::pair<const nlohmann::json*, int>> stack{{&steps, 1}};
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        if (!value->is_structured()) continue;
        if (depth > kMaxJsonDepth)
            return fmt::format("the script nests deeper than {} levels", kMaxJsonDepth);
        for (const auto& child : *value) stack.push_back({&child, depth + 1});
    }
    return std::nullopt;
}

std::optional<std::string> CheckStepRanges(const nlohmann::json& s, const std::string& action) {
    const nlohmann::json& v = s[action];
    const std::string seconds = fmt::format("from 0 to {} seconds", kMaxStepSeconds);
    if (s.contains("seconds") && !InRange(s["seconds"], 0, kMaxStepSeconds))
        return "\"seconds\" takes " + seconds;
    if (action == "wait" && !InRange(v, 0, kMaxStepSeconds)) return "\"wait\" takes " + seconds;
    if (action == "frames" && !IsCount(v, kMaxStepFrames))
        return fmt::format("\"frames\" takes a count from 0 to {}", kMaxStepFrames);
    if (action == "tap" || action == "press" || action == "drag")
        if (auto bad = CheckTargetRanges(v)) return bad;
    if (action == "drag" && s.contains("by") && !IsPoint(s["by"]))
        return fmt::format("\"by\" takes [DX, DY] within {} pixels", kMaxPixels);
    if (action == "move" && !IsPoint(v))
        return fmt::format("\"move\" takes [DX, DY] within {} pixels", kMaxPixels);
    if (action == "shake" && !InRange(v, -kMaxAcceleration, kMaxAcceleration))
        return fmt::format("\"shake\" takes an acceleration from -{0} to {0} g", kMaxAcceleration);
    if (action == "load" && v.is_number() && !IsCount(v, kMaxIndex))
        return fmt::format("\"load\" takes a build index from 0 to {}", kMaxIndex);
    if (action == "platform" && v.is_object() && v.contains("background") &&
        !InRange(v["background"], 0, kMaxBackgroundSeconds))
        return fmt::format("\"background\" takes from 0 to {} seconds", kMaxBackgroundSeconds);
    return std::nullopt;
}

std::string StepExcerpt(const nlohmann::json& step) {
    // Cut while dumping would still build the whole text; a step past the depth limit never gets here.
    std::string text = step.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kExcerptChars) return text;
    size_t cut = kExcerptChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return text.substr(0, cut) + "...";
}

}  // namespace brasslyn
