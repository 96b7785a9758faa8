#include "game/handgun/revolver/ruger_change_bullet.h"

#include "engine/core/register.h"
#include "game/handgun/gun_announce.h"

namespace brasslyn {

BRASSLYN_REGISTER(RugerChangeBullet)

void RugerChangeBullet::OnPress() {
    isFull = !isFull;
    if (SpriteRenderer* r = spriteRenderer.get()) r->sprite = isFull ? spriteFull : sprite1;
    RugerLoadBullet* loader = rugerLoadBullet.get();
    if (!loader) return;
    for (size_t i = 0; i < loader->bulletList.size(); ++i)
        if (RugerBullet* bullet = loader->bulletList[i].get()) bullet->SetShoot(i == 0 || isFull);
    // With the cylinder closed the counter shows its live cartridges, so it follows the switch.
    if (RugerReload* cylinder = loader->rugerReload.get(); cylinder && !cylinder->isDrop)
        GunEventsOf(world()).roundsChanged.Invoke(cylinder->GetBulletCount());
}

}  // namespace brasslyn
