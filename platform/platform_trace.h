#pragma once
// The platform's trace events, written the same way by the fakes and the desktop implementations.
#include <string>
#include <string_view>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/device.h"

namespace brasslyn {

class World;

// {"ev": "ad", "kind", "action", "placement"?}
void TraceAd(World& world, AdKind kind, std::string_view action, std::string_view placement = {});
// {"ev": "analytics", "service": "analytics" | "attribution" | "social", "name", "params"}
void TraceAnalytics(World& world, std::string_view service, std::string_view name, const EventParams& params);
void TraceToast(World& world, std::string_view text);
// "haptic": whether the global switch let it through, and the pulse's two motors and length.
void TraceHapticPulse(World& world, const HapticPulse& pulse, bool delivered);

// http, https and mailto pass; "market://details?id=X" becomes the store's web page for X.
// Anything else (other schemes, control characters, spaces) is refused: the result is empty.
std::string SafeUrl(std::string_view url);

}  // namespace brasslyn
