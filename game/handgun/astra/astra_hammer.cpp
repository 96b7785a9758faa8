/*
 * Adds a chamber condition to the base hammer: Chambered, read from the bolt's isLoadBullet, gates
 * both the press and AllowShoot.
 */
#include "game/handgun/astra/astra_hammer.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstraHammer)

void AstraHammer::OnPress() {
    if (!gunController || gunController->bulletCount <= 0 || !Chambered()) return;
    GunBackTrigger::OnPress();
    // Set after the base press, so the bolt's collider follows the islock value that the press
    // leaves behind.
    SetColliderEnabled(reloadCollider.get(), !islock);
}

bool AstraHammer::AllowShoot() {
    return allowShoot && Chambered();
}

void AstraHammer::OnShoot() {
    GunBackTrigger::OnShoot();
    if (!Chambered() && gunController) PlaySound(world(), gunController->gundata.gunSound.emptyClip);
}

}  // namespace brasslyn
