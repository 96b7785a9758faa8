/*
 * Takes a touchable part through one cycle per shot: Open shows it at its stored start place, a
 * press slides it to the target, and OnTrigger hides it again. The isLock flag that CheckElement
 * reads ties these steps together.
 */
#include "game/handgun/aston/aston_note.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstonNote)

void AstonNote::Awake() {
    startPos = transform().localPosition();
    isLock = true;
}

void AstonNote::Open() {
    gameObject().SetActive(true);
    Tween::Kill(transform());
    // An unfinished slide is killed first, as it would go on moving the part away from startPos.
    transform().SetLocalPosition(startPos);
    SetColliderEnabled(GetComponent<Collider2D>(), true);
    isLock = true;
}

void AstonNote::OnPress() {
    if (!isLock) return;
    PlaySound(world(), audioClip);
    GunEventsOf(world()).lockChanged.Invoke(false);
    SetColliderEnabled(GetComponent<Collider2D>(), false);
    Vec3 target = tfTarget ? tfTarget->position() : transform().position();
    // isLock stays true through the half-second slide, so CheckElement refuses the shot until the
    // part has arrived.
    Tween::Move(transform(), target, 0.5f).OnComplete([this] { isLock = false; });
}

void AstonNote::OnTrigger() {
    gameObject().SetActive(false);
    GunEventsOf(world()).lockChanged.Invoke(true);
}

void AstonNote::ShowShoot() {
    GunEventsOf(world()).lockShown.Invoke();
}

}  // namespace brasslyn
