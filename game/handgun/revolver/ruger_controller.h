#pragma once
// The revolver: it fires the chamber under the hammer when the latch is closed and that chamber
// holds a live cartridge, and every trigger pull, fired or not, turns the cylinder one chamber
// on. It counts its cartridges in the cylinder, not in bulletCount.
#include "game/handgun/gun_controller.h"
#include "game/handgun/revolver/ruger_reload.h"

namespace brasslyn {

class RugerController : public GunController {
    BRASSLYN_CLASS(RugerController, GunController)
  public:
    template <class V>
    void Reflect(V& v) {
        v("rugerReload", rugerReload);
    }
    Ref<RugerReload> rugerReload;

    void OnTrigger() override;
    bool CheckShoot() override;
};

}  // namespace brasslyn
