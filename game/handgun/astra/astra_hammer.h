#pragma once
// The Astra's hammer: it can be cocked or lowered by hand only with a cartridge chambered, the
// bolt can be worked only with it cocked, and a pull with nothing chambered just clicks.
#include "engine/physics/collider2d.h"
#include "game/handgun/astra/astra_reload_part.h"
#include "game/handgun/gun_back_trigger.h"

namespace brasslyn {

class AstraHammer : public GunBackTrigger {
    BRASSLYN_CLASS(AstraHammer, GunBackTrigger)
  public:
    template <class V>
    void Reflect(V& v) {
        v("reloadCollider", reloadCollider);
        v("astraReload", astraReload);
    }
    Ref<Collider2D> reloadCollider;  // the bolt's touch area
    Ref<AstraReloadPart> astraReload;

    void OnPress() override;
    void OnShoot() override;
    bool AllowShoot() override;

  private:
    bool Chambered() const { return astraReload && astraReload->isLoadBullet; }
};

}  // namespace brasslyn
