/*
 * Cocks the hammer on a tap, which allows the shot and opens the cap once the turn ends, and makes
 * it tappable again after the shot.
 */
#include "game/handgun/aston/aston_hammer.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstonHammer)

namespace {
constexpr float kCockTime = 0.1f;
}

void AstonHammer::OnPress() {
    // Off until OnShootDone, so a hammer that is turning or cocked takes no second tap.
    SetColliderEnabled(GetComponent<Collider2D>(), false);
    PlaySound(world(), audioClipHammer);
    Tween::Kill(transform());
    Tween::LocalRotateZ(transform(), targetAngle, kCockTime).OnComplete([this] {
        // Set only when the turn completes, so a tap alone does not yet allow the shot.
        allowShoot = true;
        GunEventsOf(world()).reloadChanged.Invoke(true);
        if (AstonNote* cap = astonNote.get()) cap->Open();
    });
}

void AstonHammer::OnShoot() {
    GunBackTrigger::OnShoot();
    PlaySound(world(), audioClipFire);
}

void AstonHammer::OnShootDone() {
    GunEventsOf(world()).reloadChanged.Invoke(false);
    SetColliderEnabled(GetComponent<Collider2D>(), true);
}

void AstonHammer::ShowShoot() {
    GunEventsOf(world()).reloadShown.Invoke();
}

}  // namespace brasslyn
