#pragma once
// The Astra's bolt: the standard slide, except that it does nothing while the gun is empty and
// brings the clip back when racking ejects the last cartridge.
#include "game/handgun/gun_reload_part.h"

namespace brasslyn {

class AstraBullet;

class AstraReloadPart : public GunReloadPart {
    BRASSLYN_CLASS(AstraReloadPart, GunReloadPart)
  public:
    template <class V>
    void Reflect(V& v) {
        v("astraBullet", astraBullet);
    }
    Ref<AstraBullet> astraBullet;

    void OnDrag(Vec2 dragDif) override;
    void OnRelease() override;
};

}  // namespace brasslyn

#include "game/handgun/astra/astra_bullet.h"  // IWYU pragma: export
