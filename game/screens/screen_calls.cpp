/*
 * Gives the screens short calls into the ad, audio and data managers. Each call looks its manager
 * up afresh and keeps no state here. What a missing manager means differs by call: an ad break
 * goes straight on, a reward is withheld, a sound or banner is skipped, and a data lookup logs an
 * error and returns null, which callers must check.
 */
#include "game/screens/screen_calls.h"

#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/feedback/audio_manager.h"
#include "game/services/ads_manager.h"

namespace brasslyn {

void ShowAdBreak(World& world, const std::string& placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::instance(world)) {
        // done is handed over here, so the return below matters: the fallback must not run it as
        // well.
        ads->ShowAdUnit(std::move(done), placement, nullptr, false);
        return;
    }
    Debug::LogWarning("No AdsManager in the scene; \"{}\" goes on without an ad", placement);
    // Calling an empty std::function throws, so it is tested first.
    if (done) done();
}

void ShowRewardedAd(World& world, const std::string& placement, std::function<void()> earned) {
    if (AdsManager* ads = AdsManager::instance(world)) {
        ads->ShowRewardVideo(std::move(earned), placement);
        return;
    }
    Debug::LogWarning("No AdsManager in the scene; \"{}\" earns nothing", placement);
}

void ShowMediumRectangle(World& world) {
    if (AdsManager* ads = AdsManager::instance(world)) ads->ShowMRECs();
}

void HideMediumRectangle(World& world) {
    if (AdsManager* ads = AdsManager::instance(world)) ads->HideMRECs();
}

// Without an AdsManager this reads false, even after SetFirstShoot(true), since the flag lives in
// the manager.
bool IsFirstShoot(World& world) {
    AdsManager* ads = AdsManager::instance(world);
    return ads && ads->isFirstShoot;
}

void SetFirstShoot(World& world, bool value) {
    if (AdsManager* ads = AdsManager::instance(world)) ads->isFirstShoot = value;
}

void PlayClickSound(World& world) {
    if (AudioManager* audio = AudioManager::Instance(world)) audio->PlayOnceShot(AudioType::CLICK);
}

DataUser* CurrentProfile(World& world) {
    DataManager* data = DataManager::Instance(world);
    DataUser* user = data ? data->GetData<DataUser>() : nullptr;
    // A profile object without a record counts as missing, so callers never receive one that is
    // not filled.
    if (!user || !user->hasRecord()) {
        Debug::LogError("No player profile (DataUser) in the data registry");
        return nullptr;
    }
    return user;
}

const GunAsset* HandgunCatalogue(World& world) {
    DataManager* data = DataManager::Instance(world);
    const GunAsset* asset = data ? data->GetAsset<GunAsset>() : nullptr;
    if (!asset) Debug::LogError("No handgun catalogue (GunAsset) in the data registry");
    return asset;
}

}  // namespace brasslyn
