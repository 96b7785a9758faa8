#pragma once
// The trigger: a press fires at once, a finger kept on it fires at the fire rate.
#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class GunTriggerMachine : public GunElementMachine {
    BRASSLYN_CLASS(GunTriggerMachine, GunElementMachine)
  public:
    template <class V>
    void Reflect(V&) {}
    void OnPress() override;
    void OnDrag(Vec2 dragDif) override;
};

}  // namespace brasslyn
