/*
 * Toggles the latch and passes each change on to the cylinder, the speed-loader and the
 * lockChanged listeners. The event carries true for open, the inverse of isLock.
 */
#include "game/handgun/revolver/ruger_lock.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerLock)

namespace {
constexpr float kOpenShift = 0.15f;
constexpr float kMoveTime = 0.25f;
}  // namespace

void RugerLock::OnPresHandle() {
    bool wasLocked = isLock;
    isLock = !isLock;
    // The old state is the drop argument: a latch that was locked is now opening, so the cylinder
    // swings out.
    if (RugerReload* cylinder = rugerReload.get()) cylinder->OnDrop(wasLocked);
    Tween::Kill(transform());
    // Both targets are measured from startX, so repeated taps do not add up: with startX 0.4 the
    // open place is 0.25.
    Tween::LocalMoveX(transform(), isLock ? startX : startX - kOpenShift, kMoveTime);
    if (isLock)
        if (RugerReload* cylinder = rugerReload.get())
            if (RugerLoadBullet* loader = cylinder->rugerLoadBullet.get()) loader->Hide();
    GunEventsOf(world()).lockChanged.Invoke(!isLock);
    if (gunController) PlaySound(world(), gunController->gundata.gunSound.lockClip);
}

void RugerLock::ShowShoot() {
    GunEvents& events = GunEventsOf(world());
    events.lockShown.Invoke();
    events.lockChanged.Invoke(!isLock);
}

// Ends with the latch open, whatever its state was.
void RugerLock::OnReset() {
    isLock = false;
    if (RugerReload* cylinder = rugerReload.get()) cylinder->OnDrop(true);
    Tween::Kill(transform());
    Tween::LocalMoveX(transform(), startX - kOpenShift, kMoveTime);
    GunEventsOf(world()).lockChanged.Invoke(true);
}

}  // namespace brasslyn
