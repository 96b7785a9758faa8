/*
 * Turns downward drag steps into an eased slide along local x and leaves it to the cylinder to
 * ignore repeated unload calls.
 */
#include "game/handgun/revolver/ruger_remove_bullet.h"

#include <algorithm>

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerRemoveBullet)

void RugerRemoveBullet::OnPress() {
    Tween::Kill(transform());
}

void RugerRemoveBullet::OnDrag(Vec2 dragDif) {
    if (dragDif.y >= 0) return;
    Vec3 p = transform().localPosition();
    // Covers a share of the remaining way: from 0, a 0.02 s frame gives 1.5 * 0.02 = 0.03 and x =
    // -0.015. The clamp stops a long frame from overshooting posXLimit.
    p.x += (posXLimit - p.x) * std::clamp(moveSpeed * world().time().deltaTime(), 0.0f, 1.0f);
    transform().SetLocalPosition(p);
    if (p.x < posXTarget)
        if (RugerReload* cylinder = rugerReload.get()) cylinder->RemoveBullet();
}

void RugerRemoveBullet::OnRelease() {
    Tween::LocalMoveX(transform(), posXStart, moveBackSpeed).SpeedBased();
}

}  // namespace brasslyn
