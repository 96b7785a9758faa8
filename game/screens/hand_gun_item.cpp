/*
 * Fills one gun card from its catalogue record and the player's profile, and answers a tap on it.
 * SetData stores the record and the lock state that OnItemClick acts on, so a tap before SetData
 * does nothing. An unlocked gun opens after an ad break; a locked one goes through a rewarded ad,
 * whose callback updates the profile and then the card's lock.
 */
#include "game/screens/hand_gun_item.h"

#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/screens/screen_calls.h"
#include "game/screens/screen_select.h"
#include "game/services/analytics_manager.h"

namespace brasslyn {

BRASSLYN_REGISTER(HandGunItem)
BRASSLYN_UI_HANDLER(HandGunItem, OnItemClick)

void HandGunItem::SetData(int, const GunData& data) {
    // Keeps a pointer, not a copy, so the record must outlive the card's use of it.
    gunData = &data;
    if (gunImage) {
        gunImage->sprite = data.sprite;
        gunImage->SetEnabled(data.sprite != nullptr);  // no picture rather than a blank box
    }
    if (txtGunName) txtGunName->text = data.gunName;
    DataUser* user = CurrentProfile(world());
    // Without a profile the gun counts as unlocked and no piece marker shows.
    isUnlock = !user || user->IsUnlock(data.gunType);
    isPass = user && user->IsThisGunHasUnactivePiece(data.gunType);
    if (objectLock) objectLock->SetActive(!isUnlock);
    if (machinePiece) machinePiece->SetActive(isPass);
}

void HandGunItem::OnItemClick() {
    if (!gunData) return;
    const GunData* data = gunData;
    if (isUnlock) {
        PlayClickSound(world());
        if (AnalyticsManager* analytics = AnalyticsManager::instance(world()))
            analytics->LogWeapon(AnalyticsEvent::HANDGUN_SELECTED, data->gunName);
        // The callback carries the record and the world, not the card, so opening the gun does not
        // depend on the card still existing.
        ShowAdBreak(world(), "select_gun", [data, w = &world()] { ScreenSelect::OpenGunInGame(*w, *data); });
        return;
    }
    Ref<HandGunItem> self(this);
    ShowRewardedAd(world(), "unlock_gun", [self, w = &world()] {
        HandGunItem* item = self.get();
        DataUser* user = CurrentProfile(*w);
        // The card or its data may have gone by the time the ad ends, so all three are checked
        // again here.
        if (!item || !item->gunData || !user) return;
        item->isUnlock = user->UnlockGun(item->gunData->gunType);
        if (item->objectLock) item->objectLock->SetActive(!item->isUnlock);
    });
}

}  // namespace brasslyn
