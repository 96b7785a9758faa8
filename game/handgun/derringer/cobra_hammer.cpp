/*
 * Replaces the base hammer's press with a toggle between cocked and lowered. OnPress flips islock
 * and starts the turn, the end of the turn updates allowShoot, and AllowShoot also consults the
 * hammer block.
 */
#include "game/handgun/derringer/cobra_hammer.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraHammer)

void CobraHammer::OnPress() {
    if (lockHammer && lockHammer->islock) return;
    islock = !islock;
    Tween::Kill(transform());
    // islock true means lowered here and turns to 0; false means cocked and turns to targetAngle.
    Tween::LocalRotateZ(transform(), islock ? 0 : targetAngle, rotateSpeed).SpeedBased().OnComplete([this] {
        allowShoot = !islock;
        GunEventsOf(world()).reloadChanged.Invoke(allowShoot);
    });
    PlaySound(world(), audioClip);
}

bool CobraHammer::AllowShoot() {
    return allowShoot && !(lockHammer && lockHammer->islock);
}

void CobraHammer::OnTrigger() {
    GunEventsOf(world()).reloadChanged.Invoke(false);
}

void CobraHammer::ShowShoot() {
    GunEventsOf(world()).reloadShown.Invoke();
}

}  // namespace brasslyn
