#pragma once
// The base of the part that refills a machine gun (box magazine or belt cover): told when the
// last round went, and asked to reload.
#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class GunClipMachine : public GunElementMachine {
    BRASSLYN_CLASS(GunClipMachine, GunElementMachine)
  public:
    template <class V>
    void Reflect(V&) {}
    virtual void OnEmptyBullet() {}
    virtual void OnReload() {}
};

}  // namespace brasslyn
