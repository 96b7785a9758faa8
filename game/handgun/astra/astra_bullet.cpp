/*
 * Moves the cartridges and their strip between three local heights: a press runs the cartridges
 * down to bot and then loads the gun, Show slides both to start, and PutAt places both at once
 * without a tween.
 */
#include "game/handgun/astra/astra_bullet.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstraBullet)

namespace {
constexpr float kMoveTime = 1.0f;

void SetLocalY(Transform& t, float y) {
    Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, y, p.z});
}
}  // namespace

void AstraBullet::OnPress() {
    PlaySound(world(), audioClip);
    Tween::Kill(transform());
    // The gun gets its load in this callback, after the one-second push. The cartridges jump
    // straight to top, while the strip takes another second to slide there.
    Tween::LocalMoveY(transform(), bot, kMoveTime).OnComplete([this] {
        SetLocalY(transform(), top);
        if (gunController) gunController->OnReload(true);
        if (tfBase) Tween::LocalMoveY(*tfBase, top, kMoveTime);
    });
}

void AstraBullet::Show() {
    Tween::Kill(transform());
    Tween::LocalMoveY(transform(), start, kMoveTime);
    if (tfBase) {
        Tween::Kill(*tfBase);
        Tween::LocalMoveY(*tfBase, start, kMoveTime);
    }
}

void AstraBullet::OnTrigger() {
    if (gunController && gunController->bulletCount <= 0) Show();
}

void AstraBullet::PutAt(float y) {
    // Running tweens are killed first, since they would go on writing y over the value set here.
    Tween::Kill(transform());
    SetLocalY(transform(), y);
    if (tfBase) {
        Tween::Kill(*tfBase);
        SetLocalY(*tfBase, y);
    }
}

void AstraBullet::ShowDesign() {
    PutAt(top);
}

void AstraBullet::ShowShoot() {
    PutAt(start);
}

}  // namespace brasslyn
