#pragma once
// The player's side of the gun scene: the effect settings and, once the handgun simulation is in,
// the gun on screen and the torch device.
//
// Stand-in: this first version carries only the effect flags and their launch values; the gun
// controller, the torch device and shake handling come with the handgun simulation.
#include "engine/core/component.h"
#include "game/data/gun_type.h"

namespace brasslyn {

class Player : public Component {
    BRASSLYN_CLASS(Player, Component)
  public:
    template <class V>
    void Reflect(V&) {}

    bool isEffect = true;
    bool isFlash = true;
    bool isReload = false;
    bool isShake = true;
    GunType gunType = GunType::Astra_900_gold;

    // The launch values of the effect settings, then the torch device is asked for.
    void OnInit();
    void InitFlash();
    void SetShake(bool flag) { isShake = flag; }
};

}  // namespace brasslyn
