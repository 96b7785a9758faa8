#include "game/feedback/weather_ad.h"

#include "engine/core/world.h"

namespace brasslyn {

// Stand-in until the ad policy (AdsManager) is merged: no interstitial, the weather changes at once.
void AfterWeatherInterstitial(World&, const char*, std::function<void()> done) {
    if (done) done();
}

}  // namespace brasslyn
