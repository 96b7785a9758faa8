#include "game/screens/screen_calls.h"

#include "engine/core/log.h"
#include "game/data/data_manager.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/feedback/audio_manager.h"
#include "game/services/ads_manager.h"

namespace brasslyn {

void ShowAdBreak(const std::string& placement, std::function<void()> done) {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowAdUnit(std::move(done), placement, nullptr, false);
        return;
    }
    Debug::LogWarning("No AdsManager in the scene; \"{}\" goes on without an ad", placement);
    if (done) done();
}

void ShowRewardedAd(const std::string& placement, std::function<void()> earned) {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowRewardVideo(std::move(earned), placement);
        return;
    }
    Debug::LogWarning("No AdsManager in the scene; \"{}\" earns nothing", placement);
}

void PlayClickSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOnceShot(AudioType::CLICK);
}

DataUser* CurrentProfile() {
    DataManager* data = DataManager::Instance();
    DataUser* user = data ? data->GetData<DataUser>() : nullptr;
    if (!user || !user->hasRecord()) {
        Debug::LogError("No player profile (DataUser) in the data registry");
        return nullptr;
    }
    return user;
}

const GunAsset* HandgunCatalogue() {
    DataManager* data = DataManager::Instance();
    const GunAsset* asset = data ? data->GetAsset<GunAsset>() : nullptr;
    if (!asset) Debug::LogError("No handgun catalogue (GunAsset) in the data registry");
    return asset;
}

}  // namespace brasslyn
