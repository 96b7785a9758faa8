/*
 * Applies look choices to a gun by finding the piece of a given type and changing its renderer's
 * material or its object's active flag. The active flag is itself the record of what is fitted, so
 * there is no second copy to keep in step. Awake must store the rest positions before SetSilencer
 * uses them.
 */
#include "game/handgun/gun_design.h"

#include "engine/core/register.h"
#include "engine/core/world.h"
#include "engine/motion/tween.h"
#include "game/handgun/gun_controller.h"

namespace brasslyn {

BRASSLYN_REGISTER(GunDesign)

void GunDesign::Awake() {
    if (tfFire) cachefirePos = tfFire->localPosition();
    if (tfGun) cacheGun = tfGun->localPosition();
}

GunDesignElement* GunDesign::Find(GunDesignType type) {
    for (GunDesignElement& e : gunDesignElementList)
        if (e.type == type) return &e;
    return nullptr;
}

const GunDesignElement* GunDesign::Find(GunDesignType type) const {
    // The search changes nothing, so the const overload borrows it and hands the result back as
    // const.
    return const_cast<GunDesign*>(this)->Find(type);
}

bool GunDesign::CheckType(GunDesignType type) const {
    return Find(type) != nullptr;
}

bool GunDesign::IsFitted(GunDesignType type) const {
    const GunDesignElement* e = Find(type);
    return e && e->spriteRenderer && e->spriteRenderer->gameObject().activeSelf();
}

void GunDesign::SetMaterial(GunDesignType type, Material* material) {
    GunDesignElement* e = Find(type);
    if (!e || !e->spriteRenderer) return;
    e->spriteRenderer->material.asset = material;
}

void GunDesign::SetAim() {
    GunDesignElement* e = Find(GunDesignType::aim);
    if (!e || !e->spriteRenderer) return;
    GameObject& sight = e->spriteRenderer->gameObject();
    sight.SetActive(!sight.activeSelf());
}

void GunDesign::SetSilencer() {
    GunDesignElement* e = Find(GunDesignType::silencer);
    if (!e || !e->spriteRenderer) return;
    GameObject& silencer = e->spriteRenderer->gameObject();
    bool shown = !silencer.activeSelf();
    silencer.SetActive(shown);
    // Without a silencer anchor the flash stays at its cached place even while the silencer is
    // shown.
    if (Transform* fire = tfFire.get())
        fire->SetLocalPosition(shown && tfFireSilencer ? tfFireSilencer->localPosition() : cachefirePos);
    if (Transform* gun = tfGun.get()) {
        Tween::Kill(*gun);
        // The target is counted from the cached x, not the current one, so quick toggling cannot
        // add up: from x = 1 it is 3 when fitted and 1 when removed.
        Tween::LocalMoveX(*gun, cacheGun.x + (shown ? 2.0f : 0.0f), 0.25f);
    }
    if (GunController* c = controller.get(); c && c->gunShoot) c->gunShoot->SetShootClip(shown);
}

}  // namespace brasslyn
