/*
 * Flips isLock on a tap and turns the latch to match. The flag changes at once, so CheckElement
 * and the barrel block act on the new state before the turn has ended.
 */
#include "game/handgun/derringer/cobra_lock_pipe.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraLockPipe)

void CobraLockPipe::OnPress() {
    isLock = !isLock;
    Tween::Kill(transform());
    // Touch is off during the turn, so a second tap does not start another relative turn from a
    // halfway angle.
    SetColliderEnabled(boxCollider.get(), false);
    // Latched is the rest angle, reached by turning back the way it came.
    float turn = isLock ? -targetAngle : targetAngle;
    Tween::RotateBy(transform(), {0, 0, 1}, turn, rotateSpeed).SpeedBased().OnComplete([this] {
        SetColliderEnabled(boxCollider.get(), true);
        // Sets the exact end angle, so small errors of the relative turns cannot add up over many
        // taps.
        transform().SetLocalRotation(Quat::Euler(0, 0, isLock ? 0 : targetAngle));
    });
    // The event carries the opposite of isLock: true means open.
    GunEventsOf(world()).lockTriggerChanged.Invoke(!isLock);
    PlaySound(world(), audioClip);
}

void CobraLockPipe::ShowShoot() {
    GunEvents& events = GunEventsOf(world());
    events.lockTriggerShown.Invoke();
    events.lockTriggerChanged.Invoke(!isLock);
}

void CobraLockPipe::LockBox(bool lock) {
    SetColliderEnabled(boxCollider.get(), !lock);
}

void CobraLockPipe::Explain(SeeThroughList& out) const {
    out.Add("Barrel latch", isLock ? "shut" : "open", &gameObject());
}

}  // namespace brasslyn
