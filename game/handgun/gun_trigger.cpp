/*
 * Turns a touch on the trigger into one shot per pull. OnPress closes allowTrigger and fires
 * through the hammer if there is one, otherwise straight through the gun controller; OnRelease
 * opens it again only when the return turn completes.
 */
#include "game/handgun/gun_trigger.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/handgun/gun_controller.h"
#include "game/handgun/rotation_blend.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunTrigger)

void GunTrigger::Start() {
    targetRotate = Quat::Euler(0, 0, targetAngle);
}

void GunTrigger::OnPress() {
    if (!allowTrigger) return;
    allowTrigger = false;
    Tween::Kill(transform());
    if (GunBackTrigger* hammer = gunBackTrigger.get())
        hammer->OnShoot();
    else if (gunController)
        gunController->OnTrigger();
}

void GunTrigger::OnDrag(Vec2) {
    // Frame time scales the blend weight: at speed 10 and 0.016 s a frame it is 0.16.
    float weight = world().time().deltaTime() * rotateEndSpeed;
    transform().SetLocalRotation(BlendRotation(transform().localRotation(), targetRotate, weight));
}

void GunTrigger::OnRelease() {
    Tween::LocalRotateZ(transform(), 0, rotateStartSpeed).SpeedBased().OnComplete([this] {
        allowTrigger = true;
    });
    if (GunBackTrigger* hammer = gunBackTrigger.get()) hammer->ResetHammer();
}

void GunTrigger::CancleReset() {
    Tween::Kill(transform());
}

}  // namespace brasslyn
