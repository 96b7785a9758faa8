/*
 * Opens and closes the barrel block by drag. isOpening is set in both directions and makes OnDrag
 * ignore further drags until the turn ends, when the callback updates isOpened, which the
 * extractor also reads. Opening switches the latch's collider off, and the end of closing switches
 * it on again.
 */
#include "game/handgun/derringer/cobra_pipe.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(CobraPipe)

namespace {
constexpr float kOpenDrop = -3;  // the gun's local y while the block is open
}

void CobraPipe::OnDrag(Vec2 dragDif) {
    CobraLockPipe* latch = cobraLockPipe.get();
    // A gun with no latch assigned counts as unlatched.
    if (isOpening || (latch && latch->isLock)) return;
    Transform* gun = gunController ? &gunController->transform() : nullptr;
    if (dragDif.x > 0 && !isOpened) {
        isOpening = true;
        if (latch) SetColliderEnabled(latch->boxCollider.get(), false);
        if (gun) Tween::LocalMoveY(*gun, kOpenDrop, rotateTime);
        Tween::Kill(transform());
        Tween::RotateBy(transform(), {0, 0, 1}, targetAngle, rotateTime).OnComplete([this] {
            isOpened = true;
            isOpening = false;
            transform().SetLocalRotation(Quat::Euler(0, 0, targetAngle));
            // The cartridges come out only once the block is fully open.
            for (Ref<CobraBullet>& bullet : cobraBulletList)
                if (CobraBullet* b = bullet.get()) b->Show();
        });
        PlaySound(world(), openClip);
    } else if (dragDif.x < 0 && isOpened) {
        isOpening = true;
        if (gun) Tween::LocalMoveY(*gun, 0, rotateTime);
        // Hidden before the block starts to turn, loaded cartridges included. Hide leaves isAdd
        // alone, so those stay in the gun's list and count.
        for (Ref<CobraBullet>& bullet : cobraBulletList)
            if (CobraBullet* b = bullet.get()) b->Hide();
        Tween::Kill(transform());
        Tween::RotateBy(transform(), {0, 0, 1}, -targetAngle, rotateTime).OnComplete([this] {
            isOpened = false;
            isOpening = false;
            // Ends on exactly zero rotation, whatever the relative turn added up to.
            transform().SetLocalRotation(Quat());
            if (CobraLockPipe* l = cobraLockPipe.get()) SetColliderEnabled(l->boxCollider.get(), true);
        });
        PlaySound(world(), closeClip);
    }
}

}  // namespace brasslyn
