/*
 * Fills a card from a gun record and answers its tap. SetData must come first: OnItemClick does
 * nothing without a record and branches on the isUnlock that SetData worked out.
 */
#include "game/machinescreens/machine_gun_item.h"

#include "engine/core/register.h"
#include "engine/ui/ui_handlers.h"
#include "game/data/data_user.h"
#include "game/data/gun_catalogue.h"
#include "game/machinescreens/machine_calls.h"
#include "game/machinescreens/mc_screen_select.h"
#include "game/screens/screen_calls.h"

namespace brasslyn {

BRASSLYN_REGISTER(MachineGunItem)
BRASSLYN_UI_HANDLER(MachineGunItem, OnItemClick)

void MachineGunItem::SetData(int, const GunMachineData& data) {
    // Only the address is kept, so the record must outlive the card and any ad started from it.
    gunData = &data;
    if (gunObject) {
        gunObject->sprite = data.GunSprite;
        gunObject->SetEnabled(data.GunSprite != nullptr);  // no picture rather than a blank box
    }
    if (txtGunName) txtGunName->text = data.gunName;
    DataUser* user = CurrentProfile(world());
    // With no profile to ask, the gun counts as unlocked.
    isUnlock = !user || user->IsMachineGunUnlock(data.gunType);
    if (objectLock) objectLock->SetActive(!isUnlock);
}

void MachineGunItem::OnItemClick() {
    if (!gunData) return;
    const GunMachineData* data = gunData;
    if (isUnlock) {
        PlayClickSound(world());
        // Logged before the ad, however long it takes.
        LogMachineGunSelected(world(), data->gunName);
        // Captures the record and the world but not the card, which may be gone when the ad ends.
        ShowAdBreak(world(), "select_machine_gun",
                    [data, w = &world()] { McScreenSelect::OpenGunInGame(*w, *data); });
        return;
    }
    Ref<MachineGunItem> self(this);
    ShowRewardedAd(world(), "unlock_machine_gun", [self, w = &world()] {
        MachineGunItem* item = self.get();
        DataUser* user = CurrentProfile(*w);
        if (!item || !item->gunData || !user) return;
        // The profile decides whether this ad was enough; if not, the lock stays on.
        item->isUnlock = user->UnlockMachineGun(item->gunData->gunType);
        if (item->objectLock) item->objectLock->SetActive(!item->isUnlock);
    });
}

}  // namespace brasslyn
