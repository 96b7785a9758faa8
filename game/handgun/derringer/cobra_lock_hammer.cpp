/*
 * Flips the islock flag that the hammer checks before it is cocked or allowed to fire, and updates
 * the marker, the lock event and the sound with each tap.
 */
#include "game/handgun/derringer/cobra_lock_hammer.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraLockHammer)

void CobraLockHammer::OnPress() {
    islock = !islock;
    if (SpriteRenderer* r = spriteRenderer.get()) r->SetEnabled(islock);
    // Listeners get the flag as it stands: true means engaged.
    GunEventsOf(world()).lockChanged.Invoke(islock);
    if (gunController) PlaySound(world(), gunController->gundata.gunSound.lockClip);
}

void CobraLockHammer::ShowShoot() {
    GunEventsOf(world()).lockShown.Invoke();
}

void CobraLockHammer::Explain(SeeThroughList& out) const {
    out.Add("Hammer block", islock ? "on" : "off", &gameObject());
}

}  // namespace brasslyn
