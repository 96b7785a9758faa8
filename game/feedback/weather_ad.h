#pragma once
// The interstitial in front of a weather change: the one place the weather buttons meet the ad
// policy.
#include <functional>

namespace brasslyn {
class World;
}

namespace brasslyn {

// Runs done once the interstitial of that placement is over (closed, or none shown).
void AfterWeatherInterstitial(World& world, const char* placement, std::function<void()> done);

}  // namespace brasslyn
