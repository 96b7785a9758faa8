#include "game/feedback/weather_ad.h"

#include "game/services/ads_manager.h"

namespace brasslyn {

void AfterWeatherInterstitial(World& world, const char* placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::instance(world)) {
        ads->ShowAdUnit(std::move(done), placement);
        return;
    }
    // A scene without the ad policy (a test rig) goes on without an ad.
    if (done) done();
}

}  // namespace brasslyn
