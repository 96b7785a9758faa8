#include "game/handgun/gun_lock.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/hud.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunLock)

void GunLock::OnPress() {
    islock = !islock;
    Tween::Kill(transform());
    Tween::LocalRotateZ(transform(), islock ? 0 : targetAngle, rotateSpeed).SpeedBased();
    if (InGameShoot* hud = FindInGameShoot(world())) hud->OnLock(islock);
    if (gunController)
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayOnceShot(gunController->gundata.gunSound.lockClip);
}

void GunLock::ShowShoot() {
    if (InGameShoot* hud = FindInGameShoot(world())) hud->ShowLock();
}

void GunLock::OnReset() {
    islock = true;
    Tween::Kill(transform());
    Tween::LocalRotateZ(transform(), 0, rotateSpeed).SpeedBased();
    if (InGameShoot* hud = FindInGameShoot(world())) hud->OnLock(true);
}

}  // namespace brasslyn
