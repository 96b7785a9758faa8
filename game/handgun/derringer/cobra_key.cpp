/*
 * Draws the cartridges out on a leftward drag, provided the latch and the barrel block are both
 * open, and tweens the part back on release.
 */
#include "game/handgun/derringer/cobra_key.h"

#include <algorithm>

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraKey)

void CobraKey::OnDrag(Vec2 dragDif) {
    if (dragDif.x >= 0) return;
    CobraLockPipe* latch = cobraLockPipe.get();
    CobraPipe* block = cobraPipe.get();
    if (!latch || latch->isLock || !block || !block->isOpened) return;
    if (tfEnd) {
        Vec3 p = transform().localPosition();
        // Each step covers a share of the distance left: speedMove 10 and a 0.02 s frame give 0.2.
        // The clamp keeps a long frame from overshooting tfEnd.
        float k = std::clamp(world().time().deltaTime() * speedMove, 0.0f, 1.0f);
        transform().SetLocalPosition(p + (tfEnd->localPosition() - p) * k);
    }
    // Repeated drags do no harm here, as RemoveBullet ignores a cartridge that is already out.
    for (Ref<CobraBullet>& bullet : cobraBulletList)
        if (CobraBullet* b = bullet.get()) b->RemoveBullet();
}

void CobraKey::OnRelease() {
    Tween::LocalMove(transform(), startPos, rotateStartSpeed).SpeedBased();
}

}  // namespace brasslyn
