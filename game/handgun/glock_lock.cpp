/*
 * Each press flips the flag that CheckElement reads to hold back a shot, sets the marker to match
 * and broadcasts the new state through GunEvents.
 */
#include "game/handgun/glock_lock.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "game/base/gun_events.h"

namespace brasslyn {

BRASSLYN_REGISTER(GlockLock)

void GlockLock::OnPress() {
    islock = !islock;
    if (spriteRenderer) spriteRenderer->SetEnabled(islock);
    world().Service<GunEvents>().lockChanged.Invoke(islock);
}

void GlockLock::ShowShoot() {
    world().Service<GunEvents>().lockShown.Invoke();
}

void GlockLock::Explain(SeeThroughList& out) const {
    out.Add("Safety", islock ? "on" : "off", &gameObject());
}

}  // namespace brasslyn
