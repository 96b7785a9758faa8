/*
 * Turns platform happenings into trace events and filters links. The Trace functions each emit one
 * event through the world's trace, with analytics parameters flattened to JSON by
 * EventParamsToJson. SafeUrl stands apart: it touches no world and returns either a link to open
 * or an empty string.
 */
#include "platform/platform_trace.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>

#include "engine/core/world.h"

namespace brasslyn {

nlohmann::ordered_json EventParamsToJson(const EventParams& params) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Keys keep the order of the parameters; a repeated name overwrites the earlier value.
    for (const auto& p : params) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
    return j;
}

void TraceAd(World& world, AdKind kind, std::string_view action, std::string_view placement) {
    world.trace().Emit("ad", [&](auto& j) {
        j["kind"] = EnumName(kind);
        j["action"] = action;
        if (!placement.empty()) j["placement"] = placement;
    });
}

void TraceAnalytics(World& world, std::string_view service, std::string_view name,
                    const EventParams& params) {
    world.trace().Emit("analytics", [&](auto& j) {
        j["service"] = service;
        j["name"] = name;
        j["params"] = EventParamsToJson(params);
    });
}

void TraceToast(World& world, std::string_view text) {
    world.trace().Emit("toast", [&](auto& j) { j["text"] = text; });
}

void TraceHapticPulse(World& world, const HapticPulse& pulse, bool delivered) {
    // Widened to double before rounding, so 0.3f is written as 0.3 and not 0.30000001192092896.
    auto hundredths = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    world.trace().Emit("haptic", [&](auto& j) {
        j["delivered"] = delivered;
        j["low"] = hundredths(pulse.low);
        j["high"] = hundredths(pulse.high);
        j["ms"] = static_cast<int>(std::lround(pulse.seconds * 1000.0f));
    });
}

std::string SafeUrl(std::string_view url) {
    // Unsigned, so bytes from 0x80 up pass; as negative chars they would count as below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return {};
    auto starts = [&](std::string_view prefix) { return url.substr(0, prefix.size()) == prefix; };
    constexpr std::string_view kMarket = "market://details?id=";
    if (starts(kMarket)) {
        std::string_view id = url.substr(kMarket.size());
        if (id.empty()) return {};
        // With only these characters, an id cannot add a query parameter or fragment to the store
        // address.
        for (char c : id)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return {};
        return "https://play.google.com/store/apps/details?id=" + std::string(id);
    }
    if ((starts("https://") && url.size() > 8) || (starts("http://") && url.size() > 7) ||
        (starts("mailto:") && url.size() > 7))
        return std::string(url);
    return {};
}

}  // namespace brasslyn
