/*
 * Wraps the base slide's drag and release in a check of bulletCount.
 */
#include "game/handgun/astra/astra_reload_part.h"

#include "engine/core/register.h"

namespace brasslyn {

BRASSLYN_REGISTER(AstraReloadPart)

void AstraReloadPart::OnDrag(Vec2 dragDif) {
    if (!gunController || gunController->bulletCount <= 0) return;
    GunReloadPart::OnDrag(dragDif);
    // The count is tested again because the base drag may have ejected a round: going from 1 to 0
    // calls the clip back.
    if (gunController->bulletCount <= 0)
        if (AstraBullet* clip = astraBullet.get()) clip->Show();
}

void AstraReloadPart::OnRelease() {
    if (gunController && gunController->bulletCount > 0) GunReloadPart::OnRelease();
}

}  // namespace brasslyn
