#pragma once
// The two-barrel derringer: the barrels fire one after the other, each cartridge once, while the
// barrel latch is latched; a pull with nothing left plays the empty click. Its count is the
// unfired cartridges in the barrels, not bulletCount.
#include <vector>

#include "game/handgun/derringer/cobra_bullet.h"
#include "game/handgun/gun_controller.h"

namespace brasslyn {

class CobraController : public GunController {
    BRASSLYN_CLASS(CobraController, GunController)
  public:
    template <class V>
    void Reflect(V&) {}
    std::vector<Ref<CobraBullet>> cobraBulletList;  // the cartridges in the barrels, in loading order

    void OnTrigger() override;
    bool CheckShoot() override;
    void ResetGun() override { GunController::ResetGun(); }

    int GetBulletCount() const;
    void AddBullet(CobraBullet* bullet);
    void RemoveBullet(CobraBullet* bullet);
    using GunController::RemoveBullet;

  private:
    void ShowCount();
};

}  // namespace brasslyn
