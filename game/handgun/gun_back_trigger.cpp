#include "game/handgun/gun_back_trigger.h"

#include "engine/core/register.h"
#include "engine/motion/tween.h"
#include "game/feedback/audio_manager.h"
#include "game/handgun/gun_controller.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunBackTrigger)

void GunBackTrigger::OnPress() {
    islock = !islock;
    Tween::Kill(transform());
    isFalling_ = false;
    Tween::LocalRotateZ(transform(), islock ? 0 : targetAngle, rotateSpeed).SpeedBased();
    if (audioClip)
        if (AudioManager* audio = AudioManager::Instance(world())) audio->PlayOnceShot(audioClip);
}

void GunBackTrigger::OnShoot() {
    if (!AllowShoot()) return;
    allowShoot = false;
    islock = false;
    Tween::Kill(transform());
    isFalling_ = true;
    resetAfterFall_ = false;
    Tween::LocalRotateZ(transform(), 0, rotateSpeed).SpeedBased().OnComplete([this] {
        isFalling_ = false;
        if (gunController) gunController->OnTrigger();
        OnShootDone();
        if (resetAfterFall_) CockAgain();
    });
}

void GunBackTrigger::ResetHammer() {
    // A quick tap lets the trigger go before the hammer lands: cocking it at once would fight the
    // fall, so the hammer comes back up as soon as it has struck.
    if (isFalling_) {
        resetAfterFall_ = true;
        return;
    }
    CockAgain();
}

void GunBackTrigger::CockAgain() {
    resetAfterFall_ = false;
    Tween::LocalRotateZ(transform(), targetAngle, rotateSpeed).SpeedBased().OnComplete([this] {
        allowShoot = true;
    });
}

void GunBackTrigger::OnReset() {
    islock = false;
    isFalling_ = false;
    resetAfterFall_ = false;
    Tween::Kill(transform());
    Tween::LocalRotateZ(transform(), targetAngle, rotateSpeed).SpeedBased();
}

void GunBackTrigger::Explain(SeeThroughList& out) const {
    // Lowered by hand, falling or struck: down; up and ready to fall: cocked.
    bool cocked = !islock && allowShoot && !isFalling_;
    out.Add("Hammer", cocked ? "cocked" : "down", &gameObject());
}

}  // namespace brasslyn
