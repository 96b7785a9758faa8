/*
 * Tests script JSON against fixed limits and shortens steps for messages. The range tests look at
 * the type before the value, so JSON of the wrong type gives false instead of an exception.
 * CheckScriptDepth has to pass before StepExcerpt is used, because dumping a step recurses through
 * its nesting.
 */
#include "engine/scenario/script_checks.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/text_guard.h"

namespace brasslyn {

namespace {

constexpr size_t kExcerptChars = 80;

}  // namespace

bool InRange(const nlohmann::json& v, double low, double high) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && d >= low && d <= high;
}

// Unsigned values are compared as unsigned, so 2^63 is refused instead of wrapping to a negative;
// high itself must not be negative.
bool IsCount(const nlohmann::json& v, int64_t high) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(high);
    return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= high;
}

bool IsScreenVector(const nlohmann::json& v) {
    return v.is_array() && v.size() == 2 && InRange(v[0], -kMaxPixels, kMaxPixels) &&
           InRange(v[1], -kMaxPixels, kMaxPixels);
}

std::optional<std::string> CheckScriptDepth(const nlohmann::json& steps) {
    std::vector<std::pair<const nlohmann::json*, int>> stack{{&steps, 1}};
    while (!stack.empty()) {
        // Copied out before the pop destroys the entry. The root is level 1 and an array inside it
        // level 2; plain values add no level.
        auto [value, depth] = stack.back();
        stack.pop_back();
        if (!value->is_structured()) continue;
        if (depth > kMaxJsonDepth)
            return fmt::format("the script nests deeper than {} levels", kMaxJsonDepth);
        for (const auto& child : *value) stack.push_back({&child, depth + 1});
    }
    return std::nullopt;
}

std::string StepExcerpt(const nlohmann::json& step) {
    // Cut while dumping would still build the whole text; a step past the depth limit never gets here.
    std::string text = step.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= kExcerptChars) return text;
    // If a three-byte character fills bytes 79 to 81, byte 80 is a continuation byte, so cut steps
    // back to 79 and the whole character is dropped.
    size_t cut = kExcerptChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return text.substr(0, cut) + "...";
}

}  // namespace brasslyn
