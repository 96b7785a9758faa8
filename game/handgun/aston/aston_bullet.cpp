/*
 * Slides the tapped cartridge along x, then hides it and reports the load to gunController;
 * OnTrigger brings it back after the last bullet.
 */
#include "game/handgun/aston/aston_bullet.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstonBullet)

void AstonBullet::OnPress() {
    PlaySound(world(), audioClip);
    Tween::Kill(transform());
    Tween::LocalMoveX(transform(), start + step, 1.0f).OnComplete([this] {
        Vec3 p = transform().localPosition();
        // Put back at start before hiding, so the next showing begins from there and not from the
        // barrel.
        transform().SetLocalPosition({start, p.y, p.z});
        gameObject().SetActive(false);
        if (gunController) gunController->OnReload(true);
    });
}

void AstonBullet::OnTrigger() {
    if (!gunController || gunController->bulletCount > 0) return;
    Ref<GameObject> self = &gameObject();
    Tween::DelayedCall(
        world(), 1.0f,
        [self] {
            if (GameObject* go = self.get()) go->SetActive(true);
        },
        true);
}

}  // namespace brasslyn
