#pragma once
// Smoke at the muzzle after each shot, from the pool, back after `duration` seconds of real time.
#include "game/handgun/gun_element.h"

namespace brasslyn {

class GunEffect : public GunElement {
    BRASSLYN_CLASS(GunEffect, GunElement)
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
