#pragma once
// The Astra's trigger: the standard trigger with the standard values.
#include "game/handgun/gun_trigger.h"

namespace brasslyn {

class AstraTrigger : public GunTrigger {
    BRASSLYN_CLASS(AstraTrigger, GunTrigger)
  public:
    template <class V>
    void Reflect(V&) {}
};

}  // namespace brasslyn
