/*
 * Keeps the safety flag that CheckElement reads and turns the lever to match it. The flag changes
 * at once and the lever follows, so firing depends on the flag, not on the angle reached.
 */
#include "game/handgun/gun_lock.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/base/gun_events.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunLock)

void GunLock::OnPress() {
    islock = !islock;
    // Stops a turn still under way, so a quick second tap reverses the lever from where it is.
    Tween::Kill(transform());
    Tween::LocalRotateZ(transform(), islock ? 0 : targetAngle, rotateSpeed).SpeedBased();
    world().Service<GunEvents>().lockChanged.Invoke(islock);
    if (gunController)
        if (AudioManager* audio = AudioManager::Instance(world()))
            audio->PlayOnceShot(gunController->gundata.gunSound.lockClip);
}

void GunLock::ShowShoot() {
    world().Service<GunEvents>().lockShown.Invoke();
}

void GunLock::OnReset() {
    islock = true;
    Tween::Kill(transform());
    Tween::LocalRotateZ(transform(), 0, rotateSpeed).SpeedBased();
    // Sent even if the safety was already on; unlike a tap, a reset plays no sound.
    world().Service<GunEvents>().lockChanged.Invoke(true);
}

void GunLock::Explain(SeeThroughList& out) const {
    out.Add("Safety", islock ? "on" : "off", &gameObject());
}

}  // namespace brasslyn
