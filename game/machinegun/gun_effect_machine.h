#pragma once
// An effect placed at a point on every shot (taken from the pool, given back after `duration`
// seconds of real time).
#include "engine/core/game_object.h"
#include "game/machinegun/gun_element_machine.h"

namespace brasslyn {

class GunEffectMachine : public GunElementMachine {
    BRASSLYN_CLASS(GunEffectMachine, GunElementMachine)
  public:
    template <class V>
    void Reflect(V& v) {
        v("tf", tf);
        v("pf", pf);
        v("duration", duration);
    }
    Ref<Transform> tf;
    Ref<GameObject> pf;
    float duration = 3;
    void OnTrigger() override;
    void PrewarmPools(PoolManager& pools, float shotInterval) override;
};

}  // namespace brasslyn
