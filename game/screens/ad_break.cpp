/*
 * Each call looks up the ad component anew and does nothing without one, except that a break still
 * runs its continuation.
 */
#include "game/screens/ad_break.h"

#include "game/services/ads_manager.h"

namespace brasslyn {

void ShowAdBreak(const char* placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::instance())
        ads->ShowAdUnit(std::move(done), placement, nullptr, false);
    else if (done)
        done();
}

void ShowMediumRectangle() {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowMRECs();
}

void HideMediumRectangle() {
    if (AdsManager* ads = AdsManager::instance()) ads->HideMRECs();
}

bool IsFirstShoot() {
    AdsManager* ads = AdsManager::instance();
    // Without an ad component this reads false, even right after SetFirstShoot(true).
    return ads && ads->isFirstShoot;
}

void SetFirstShoot(bool value) {
    if (AdsManager* ads = AdsManager::instance()) ads->isFirstShoot = value;
}

}  // namespace brasslyn
